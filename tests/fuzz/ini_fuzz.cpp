// INI files from any bytes, in both of the player's ways of reading them:
// plain (setting.ini) and scrambled with exact names (skip.dat). The first
// two lines of the input name the section and the key; the rest is the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "events/message/read_record.h"
#include "fuzz_folder.h"
#include "platform/ini.h"

namespace {

std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    const fuzz::FuzzFolder& folder = fuzz::Folder();
    std::string_view text = fuzz::Text(data, size);
    const std::string section(TakeLine(text));
    const std::string key(TakeLine(text));

    folder.Write("setting.ini", text);
    const std::string plain = folder.Engine("setting.ini");
    platform::ReadIniString(section, key, "fallback", plain);
    platform::ReadIniInt(section, key, 7, plain);
    platform::ReadIniString(section, key, "fallback", plain, platform::NameMatch::Exact);
    platform::WriteIniString(section, key, "5", plain);
    platform::ReadIniInt(section, key, 7, plain);

    folder.Write("savedata/skip.dat", text);
    const std::string scrambled = folder.Engine("savedata/skip.dat");
    events::LookupReadIndex(scrambled, section, key);
    events::StoreReadIndex(scrambled, section, key, 12);
    events::LookupReadIndex(scrambled, section, key);
    return 0;
}
