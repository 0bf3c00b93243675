#include "events/message/read_record.h"

#include <climits>
#include <cstdint>
#include <optional>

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
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

bool StoreReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence, int index) {
    platform::EnsureSaveDir();
    return platform::WriteScrambledEntry(recordPath, chapter, sequence,
                                         platform::FormatHex08(static_cast<std::uint32_t>(index)));
}

}  // namespace sorivane::events
