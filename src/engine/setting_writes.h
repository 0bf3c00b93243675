// setting.ini is written by a thread of its own. A safe write of the file
// waits twice for the disk (the new file, then its folder), 8-40 ms here
// and more on a slow card: in the frame loop that was a hitch at every
// step of a volume slider, and a fresh game's first frame waited for the
// text speed its title sets. Values are written in the order they were
// set, the latest of a key only; a failure comes back to the main thread,
// which reports it as every write failure is reported.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sorivane::engine {

class SettingWrites {
public:
    SettingWrites() = default;
    SettingWrites(const SettingWrites&) = delete;
    SettingWrites& operator=(const SettingWrites&) = delete;
    // Writes what still waits, then stops the thread.
    ~SettingWrites();

    // WriteSetting, on the main thread: one key of an INI file. The thread
    // starts at the first value.
    void Queue(const std::string& sjisPath, const std::string& section, const std::string& key,
               const std::string& value);
    // Waits until every value queued so far is written (or failed).
    void Finish();
    // Values wait or are being written, or a failure waits to be taken.
    bool Busy();
    // The failures since the last call, oldest first.
    struct Failure {
        std::string sjisPath;
        int error = 0;
    };
    std::vector<Failure> TakeFailures();

private:
    struct Entry {
        std::string sjisPath;
        std::string section;
        std::string key;
        std::string value;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> waiting_;
    std::vector<Failure> failures_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sorivane::engine
