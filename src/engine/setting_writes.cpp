/*
 * Takes INI writes off the calling thread: Queue files a value, and one worker takes the whole
 * waiting list at a time and writes it with the mutex released. Both lists and both flags are
 * shared, so they are touched only under the mutex. One condition variable serves both directions:
 * it wakes the worker for new values or the stop, and Finish when a batch is done.
 */
#include "engine/setting_writes.h"

#include <cerrno>

#include "platform/ini.h"

namespace sorivane::engine {

SettingWrites::~SettingWrites() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SettingWrites::Queue(const std::string& sjisPath, const std::string& section, const std::string& key,
                          const std::string& value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A key still waiting takes the newer value in its place: the
        // file never goes back to an older one.
        bool replaced = false;
        for (Entry& entry : waiting_) {
            if (entry.sjisPath == sjisPath && entry.section == section && entry.key == key) {
                // The entry keeps its place in the list: A=1, B=2, A=3 is written as A=3, then
                // B=2.
                entry.value = value;
                replaced = true;
            }
        }
        if (!replaced) waiting_.push_back(Entry{sjisPath, section, key, value});
        // Started under the lock, so Run blocks on the mutex until this value is filed and the
        // lock released.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void SettingWrites::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

bool SettingWrites::Busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !waiting_.empty() || writing_ || !failures_.empty();
}

std::vector<SettingWrites::Failure> SettingWrites::TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Failure> taken;
    taken.swap(failures_);
    return taken;
}

void SettingWrites::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Stopping still writes what waits: the player's last values are
        // kept as they were when every write was made in the frame.
        if (waiting_.empty()) return;
        std::vector<Entry> batch;
        batch.swap(waiting_);
        // Set before the unlock: the list is empty now, and Finish would otherwise return in the
        // middle of the batch.
        writing_ = true;
        lock.unlock();
        std::vector<Failure> failed;
        for (const Entry& entry : batch) {
            if (!platform::WriteIniString(entry.section, entry.key, entry.value, entry.sjisPath)) {
                failed.push_back(Failure{entry.sjisPath, errno});
            }
        }
        lock.lock();
        writing_ = false;
        // Filed under the same lock that clears writing_, so a caller back from Finish finds the
        // batch's failures.
        failures_.insert(failures_.end(), failed.begin(), failed.end());
        changed_.notify_all();
    }
}

}  // namespace sorivane::engine
