// The game as the checker holds it: every sequence file the player would
// read, each record with the file line of its tag and of every parameter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event_kind.h"
#include "engine/event_param.h"
#include "project/script_text.h"

namespace sorivane::check {

struct Param {
    engine::EventParam param;
    int line = 0;
};

// A record as the loader reads it (kind, tag line, the file line of each
// line), with what the checks need besides.
struct Record : project::RecordText {
    std::string source;               // what the event receives: the lines after the tag
    std::vector<Param> params;        // as the event parses them, with their lines
    std::vector<int> tagLikeLines;    // lines already reported as a mistyped tag
};

struct SequenceFile {
    std::string chapter;  // Shift-JIS, as the scripts name it
    std::string name;     // Shift-JIS
    std::string file;     // UTF-8, relative to the game folder
    std::vector<Record> records;
};

// Resource names by pack category ("img", "bgm", ...), as the loader files them.
using PackNames = std::map<std::string, std::vector<std::string>>;

struct Game {
    std::string folder;  // native path of the game folder
    // chapter -> sequence name -> file; chapters in outline order below.
    std::map<std::string, std::map<std::string, SequenceFile>> sequences;
    std::vector<std::string> chapterOrder;
    // chapter -> its folder, UTF-8, relative to the game folder.
    std::map<std::string, std::string> chapterFolders;
    // The packs that could be read; a category missing here was not.
    PackNames packs;
    // Entries the player skips for their extension, by pack category.
    PackNames skippedPackNames;
    // Picture sizes by image-pack name, where the picture's header tells.
    std::map<std::string, std::pair<int, int>> pictureSizes;

    const SequenceFile* Find(const std::string& chapter, const std::string& sequence) const;
    bool HasChapter(const std::string& chapter) const { return sequences.count(chapter) != 0; }
    std::vector<std::string> ChapterNames() const;
    std::vector<std::string> SequenceNames(const std::string& chapter) const;
};

}  // namespace sorivane::check
