/*
 * Reads and writes one read mark per chapter and sequence as scrambled hexadecimal text. Both
 * functions go to the file on each call and keep nothing in memory.
 */
#include "events/message/read_record.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/file_troubles.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scrambled_ini.h"

namespace sorivane::events {

namespace {

constexpr const char* kRecordFile = "skip.dat";

}  // namespace

std::string ReadRecordPath() { return platform::JoinPath(platform::SaveDir(), kRecordFile); }

int LookupReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence) {
    const std::optional<std::string> stored =
        platform::ReadScrambledEntry(recordPath, chapter, sequence);
    if (!stored) return 0;
    const long long value = platform::ParseHex(*stored);
    // Tested before the cast: 2147483648 gives 0 and does not turn into a negative mark.
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

bool StoreReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence, int index) {
    // The folder comes first; if it cannot be made, no write is tried.
    const bool written =
        platform::EnsureSaveDir() &&
        platform::WriteScrambledEntry(recordPath, chapter, sequence,
                                      platform::FormatHex08(static_cast<std::uint32_t>(index)));
    if (written) {
        platform::ReportWritten(recordPath);
    } else {
        // errno is read straight after the failed attempt, before another call can change it.
        platform::ReportWriteFailure(recordPath, errno, platform::Repeat::kUntilWritten);
    }
    return written;
}

}  // namespace sorivane::events
