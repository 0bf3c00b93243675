/*
 * Unpacks a pack into a folder, one file per entry, after LoadPack has read the whole pack and
 * located its entries. Each name is converted to UTF-8, checked by IsSafeFileName and compared
 * with the names already taken before the data is written. A refused or unwritable entry does not
 * stop the loop; it is remembered in a flag that decides the exit status at the end.
 */
#include <filesystem>
#include <iostream>
#include <set>
#include <string_view>

#include "pack/commands.h"
#include "pack/pack_file.h"
#include "platform/sjis.h"
#include "support/file_io.h"
#include "support/sjis_strict.h"

namespace sorivane::tools {
namespace {

// A pack from elsewhere must not write outside the chosen folder: its names
// become single file names, never paths.
bool IsSafeFileName(std::string_view name) {
    // Only the whole names "." and ".." are refused, so "a..b.png" passes, while "../a.png" fails
    // on its slash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

int ExtractPack(const std::string& packPath, const std::string& folder) {
    LoadedPack pack;
    if (!LoadPack(packPath, &pack)) return kExitFailed;

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << kToolName << ": " << folder
                  << ": cannot create the folder: " << error.message() << "\n";
        return kExitFailed;
    }

    bool failed = false;
    std::set<std::string> written;
    for (std::size_t i = 0; i < pack.entries.size(); ++i) {
        const project::PackEntry& entry = pack.entries[i];
        const std::string name = platform::SjisToUtf8(entry.name);
        const std::string where =
            packPath + ": entry " + std::to_string(i + 1) + " \"" + name + "\"";
        if (!IsSafeFileName(name)) {
            std::cerr
                << kToolName << ": " << where
                << ": refused: the name is empty, \".\", \"..\" or holds a slash or backslash\n";
            failed = true;
            continue;
        }
        // The name is taken before the write, so a later duplicate is skipped even if writing the
        // first one failed. A skip leaves the exit status alone.
        if (!written.insert(name).second) {
            std::cerr
                << kToolName << ": " << where
                << ": skipped: an earlier entry has the same name (the player uses the first)\n";
            continue;
        }
        const SjisConversion back = Utf8ToSjisStrict(name);
        if (!back.ok || back.sjis != entry.name) {
            std::cerr
                << kToolName << ": " << where
                << ": warning: the name is not valid Shift-JIS; the file name differs from it\n";
        }
        std::string message;
        const std::string_view data(reinterpret_cast<const char*>(entry.data), entry.size);
        if (!WriteFileReplacing(folder + "/" + name, data, &message)) {
            std::cerr << kToolName << ": " << folder << "/" << name << ": " << message << "\n";
            failed = true;
        }
    }

    // Damage outranks a failed entry: with both, the status is kExitDamaged.
    if (pack.damaged) {
        ReportDamage(packPath, pack);
        return kExitDamaged;
    }
    return failed ? kExitFailed : kExitOk;
}

}  // namespace sorivane::tools
