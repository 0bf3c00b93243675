/*
 * Builds a pack in memory from files and folders and writes it in one go at the end.
 * CollectSources turns the command line into an ordered list, then CreatePack converts each name
 * to Shift-JIS, checks it, reads the file and appends the entry. Problems come in two grades:
 * warnings leave the result alone, while refusals and read errors clear a flag but let the loop go
 * on, so one run shows them all. If that flag was cleared, no pack is written.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>

#include "pack/commands.h"
#include "project/pack_format.h"
#include "support/file_io.h"
#include "support/sjis_strict.h"

namespace sorivane::tools {
namespace {

namespace fs = std::filesystem;

// What the player will use from a pack, known from the pack's file name.
enum class PackKind { kImage, kSound, kUnknown };

// The folder and the extension do not matter, but case does: "out/bgm.dat" is a sound pack,
// "BGM.dat" is unknown.
PackKind KindOfPack(const std::string& outPath) {
    const std::string stem = fs::path(outPath).stem().string();
    if (stem == "img" || stem == "cg" || stem == "bg") return PackKind::kImage;
    if (stem == "bgm" || stem == "se") return PackKind::kSound;
    return PackKind::kUnknown;
}

// One file to pack and the name its entry gets.
struct Source {
    std::string path;
    std::string fileName;  // UTF-8, as on disk
};

void Complain(const std::string& path, const std::string& message) {
    std::cerr << kToolName << ": " << path << ": " << message << "\n";
}

// Compares the files themselves, not the spelling of their paths, so "./a" and "a" match. An
// error, such as an output that does not exist yet, counts as no match.
bool IsOutput(const fs::path& candidate, const fs::path& out) {
    std::error_code error;
    return fs::equivalent(candidate, out, error);
}

// Expands the command line into files: a folder gives its regular files in
// name order (hidden files and subfolders left out, as a shell's * does).
bool CollectSources(const std::vector<std::string>& inputs, const std::string& outPath,
                    std::vector<Source>* sources) {
    // Cleared by a bad input without stopping, so the inputs after it are still looked at.
    bool ok = true;
    for (const std::string& input : inputs) {
        std::error_code error;
        const fs::file_status status = fs::status(input, error);
        if (fs::is_regular_file(status)) {
            if (IsOutput(input, outPath)) {
                Complain(input, "warning: this is the pack being written; left out");
                continue;
            }
            sources->push_back({input, fs::path(input).filename().string()});
            continue;
        }
        if (!fs::is_directory(status)) {
            Complain(input, fs::exists(status) ? "not a regular file or folder"
                                               : "no such file or folder");
            ok = false;
            continue;
        }
        std::vector<Source> found;
        // If the folder cannot be opened, error is set and the loop has no turns; the test after
        // the loop tells that from an empty folder.
        for (const fs::directory_entry& item : fs::directory_iterator(input, error)) {
            const std::string fileName = item.path().filename().string();
            if (fileName.starts_with(".")) continue;
            std::error_code itemError;
            if (item.is_directory(itemError)) {
                std::cerr << kToolName << ": " << item.path().string()
                          << ": warning: folders inside folders are not packed\n";
                continue;
            }
            if (!item.is_regular_file(itemError)) continue;
            // Left out without a warning, unlike an output named on the command line: writing a
            // pack into the folder it is made from would otherwise pack the previous result.
            if (IsOutput(item.path(), outPath)) continue;
            found.push_back({item.path().string(), fileName});
        }
        if (error) {
            Complain(input, "cannot read the folder: " + error.message());
            ok = false;
            continue;
        }
        // Directories are listed in no fixed order, so sorting makes the result repeatable. Each
        // folder is sorted by itself, which keeps the inputs in command-line order, and that order
        // decides between duplicate names.
        std::sort(found.begin(), found.end(),
                  [](const Source& a, const Source& b) { return a.fileName < b.fileName; });
        sources->insert(sources->end(), found.begin(), found.end());
    }
    return ok;
}

// Warns and nothing more; the entry is still packed. The name is tested in its Shift-JIS form, as
// stored in the pack.
void WarnAboutKind(const Source& source, std::string_view sjisName, PackKind kind) {
    const bool image = project::IsImageName(sjisName);
    const bool sound = project::IsSoundName(sjisName);
    const char* reason = nullptr;
    if (kind == PackKind::kImage && !image) {
        reason =
            "in an image pack the player uses only names ending in .png, .bmp, .jpg or .gif "
            "(lower case); this entry will be skipped";
    } else if (kind == PackKind::kSound && !sound) {
        reason =
            "in a sound pack the player uses only names ending in .mp3, .wav or .ogg "
            "(lower case); this entry will be skipped";
    } else if (kind == PackKind::kUnknown && !image && !sound) {
        // With the kind unknown, a name is doubtful only if it suits neither use, so "a.ogg"
        // passes here but is warned about in an image pack.
        reason =
            "the player uses only names ending in .png, .bmp, .jpg, .gif, .mp3, .wav or .ogg "
            "(lower case); this entry will be skipped";
    }
    if (reason != nullptr) Complain(source.path, std::string("warning: ") + reason);
}

}  // namespace

int CreatePack(const std::string& outPath, const std::vector<std::string>& inputs) {
    std::vector<Source> sources;
    // A failure here does not return at once, so the files that were found are still checked and
    // their problems shown too.
    bool ok = CollectSources(inputs, outPath, &sources);

    const PackKind kind = KindOfPack(outPath);
    std::string pack;
    std::string data;
    std::map<std::string, std::string> firstWithName;  // Shift-JIS name -> path
    for (const Source& source : sources) {
        const SjisConversion name = Utf8ToSjisStrict(source.fileName);
        if (!name.ok) {
            Complain(source.path,
                     "refused: the file name cannot be written in Shift-JIS, which the "
                     "player uses for names: " +
                         name.problem);
            ok = false;
            continue;
        }
        // Measured after conversion, because the limit is on stored bytes and UTF-8 lengths
        // differ: a kanji usually takes 3 bytes there and 2 in Shift-JIS.
        if (name.sjis.size() > project::kMaxPackNameBytes) {
            Complain(source.path, "refused: the file name is " + std::to_string(name.sjis.size()) +
                                      " bytes in Shift-JIS; a pack entry name holds at most " +
                                      std::to_string(project::kMaxPackNameBytes));
            ok = false;
            continue;
        }
        WarnAboutKind(source, name.sjis, kind);
        // emplace keeps the entry already there, so a third file of the same name is also told
        // about the first. Given a/x.png and b/x.png, both are packed and the warning names
        // a/x.png.
        const auto [earlier, isNew] = firstWithName.emplace(name.sjis, source.path);
        if (!isNew) {
            Complain(source.path,
                     "warning: " + earlier->second +
                         " has the same name and comes first; the player uses that one");
        }

        std::string error;
        if (!ReadFileBytes(source.path, &data, &error)) {
            Complain(source.path, error);
            ok = false;
            continue;
        }
        // Adds to the end of pack, so entries stand in the order of sources.
        if (!project::AppendPackEntry(&pack, name.sjis, data)) {
            Complain(source.path, "refused: larger than a pack entry can hold (" +
                                      std::to_string(std::numeric_limits<std::int32_t>::max()) +
                                      " bytes)");
            ok = false;
        }
    }

    // All or nothing: one refused file means the output path is not touched, and a pack already
    // there stays as it was.
    if (!ok) {
        std::cerr << kToolName << ": " << outPath << ": not written\n";
        return kExitFailed;
    }
    std::string error;
    if (!WriteFileReplacing(outPath, pack, &error)) {
        Complain(outPath, error);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace sorivane::tools
