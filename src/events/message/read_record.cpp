#include "events/message/read_record.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scramble.h"

namespace sorivane::events {

namespace {

constexpr const char* kRecordFile = "skip.dat";
// Names and values pass through buffers of this size, the terminator
// included.
constexpr std::size_t kTextBuffer = 1024;

std::string_view Bounded(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return text.substr(0, kTextBuffer - 1);
}

std::string SectionOf(const std::string& chapter) { return platform::ScrambleName(Bounded(chapter)); }
std::string KeyOf(const std::string& sequence) { return platform::ScrambleName(Bounded(sequence)); }

}  // namespace

std::string ReadRecordPath() { return platform::JoinPath(platform::SaveDir(), kRecordFile); }

int LookupReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence) {
    const std::string fallback = platform::ScrambleValue(platform::FormatHex08(0));
    const std::string stored = platform::ReadIniString(SectionOf(chapter), KeyOf(sequence), fallback,
                                                       recordPath, platform::NameMatch::Exact);
    const long long value = platform::ParseHex(platform::UnscrambleValue(Bounded(stored)));
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

bool StoreReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence, int index) {
    platform::EnsureSaveDir();
    const std::string value =
        platform::ScrambleValue(platform::FormatHex08(static_cast<std::uint32_t>(index)));
    return platform::WriteIniString(SectionOf(chapter), KeyOf(sequence), value, recordPath,
                                    platform::NameMatch::Exact);
}

}  // namespace sorivane::events
