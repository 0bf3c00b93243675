/*
 * Collects changed values for each file in the shared engine state and writes them section by
 * section. Queuing marks a file fresh. A write pass clears that mark, drops the sections that were
 * written and forgets the file once none is left.
 */
#include "engine/pending_writes.h"

#include <cerrno>

#include "engine/engine_state.h"
#include "platform/file_troubles.h"
#include "platform/paths.h"
#include "platform/scrambled_ini.h"

namespace sorivane::engine {

void QueueScrambledEntry(const std::string& sjisPath, const std::string& section, const std::string& key,
                         const std::string& value) {
    PendingFile& file = State().pendingWrites[sjisPath];
    file.sections[section][key] = value;
    file.fresh = true;
}

void WritePendingEntries(PendingAttempt which) {
    auto& pending = State().pendingWrites;
    for (auto file = pending.begin(); file != pending.end();) {
        if (which == PendingAttempt::kFresh && !file->second.fresh) {
            ++file;
            continue;
        }
        // Cleared before the attempt, so a file that fails is passed over by kFresh until a new
        // entry arrives.
        file->second.fresh = false;
        const std::string& path = file->first;
        bool written = platform::EnsureSaveDir();
        for (auto section = file->second.sections.begin(); written && section != file->second.sections.end();) {
            written = platform::WriteScrambledEntries(path, section->first, section->second);
            if (written) section = file->second.sections.erase(section);
        }
        if (!written) {
            platform::ReportWriteFailure(path, errno, platform::Repeat::kUntilWritten);
            ++file;
            continue;
        }
        // Must come before the erase, because path refers to the key inside the map entry.
        platform::ReportWritten(path);
        file = pending.erase(file);
    }
}

}  // namespace sorivane::engine
