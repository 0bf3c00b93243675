// Reading the five resource packs for the names the scripts may use.
#include <algorithm>
#include <filesystem>

#include "check/file_text.h"
#include "check/reading.h"
#include "project/pack_format.h"

namespace sorivane::check {

namespace {

// Width and height from a PNG or BMP header; false for other formats.
bool PictureSize(const unsigned char* data, std::size_t size, std::pair<int, int>* out) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::equal(kPng, kPng + 8, data)) {
        auto be = [&](std::size_t at) {
            return (data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
        };
        *out = {be(16), be(20)};
        return true;
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        auto le = [&](std::size_t at) {
            return static_cast<int>(static_cast<unsigned>(data[at]) | (data[at + 1] << 8) |
                                    (data[at + 2] << 16) | (static_cast<unsigned>(data[at + 3]) << 24));
        };
        const int height = le(22);
        *out = {le(18), height < 0 ? -height : height};
        return true;
    }
    return false;
}

}  // namespace

void ReadPacks(Game* game, Report* report) {
    struct Pack {
        const char* category;
        bool image;
    };
    for (const Pack& pack : {Pack{"img", true}, Pack{"cg", true}, Pack{"bg", true},
                             Pack{"bgm", false}, Pack{"se", false}}) {
        const std::string category = pack.category;
        const bool image = pack.image;
        const std::string file = "resource/" + category + ".mxf";
        std::string bytes;
        std::string why;
        const std::filesystem::path path = std::filesystem::path(game->folder) / file;
        std::error_code ec;
        // The player does without a missing pack; only the names looked up
        // in it are mistakes, and those are reported where they stand.
        if (!std::filesystem::exists(path, ec)) {
            game->packs[category];
            continue;
        }
        if (!ReadWholeFile(path.string(), &bytes, &why)) {
            report->Add(file, 1, "the pack cannot be read (" + why + "); the player finds nothing in it");
            continue;
        }
        bool damaged = false;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        std::vector<std::string>& names = game->packs[category];
        for (const project::PackEntry& entry : project::ReadPackEntries(data, bytes.size(), &damaged)) {
            // The loader files only names of its kind, and the first of a name.
            if (image ? !project::IsImageName(entry.name) : !project::IsSoundName(entry.name)) {
                game->skippedPackNames[category].emplace_back(entry.name);
                continue;
            }
            const std::string name(entry.name);
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            names.push_back(name);
            std::pair<int, int> size;
            if (category == "img" && PictureSize(entry.data, entry.size, &size)) game->pictureSizes[name] = size;
        }
        if (damaged) {
            report->Add(file, 1, "the pack is damaged after entry " + std::to_string(names.size()) +
                                     "; the player reads no entry after it");
        }
    }
}

}  // namespace sorivane::check
