// A game's script files read and checked, before anything is made of them:
// the outline and every sequence file of every chapter. Reading touches
// nothing but the files, so it may run on a thread of its own; the player
// reads them while its window is being made (ScriptsReadAhead) and the
// loader makes chapters, sequences and events of them afterwards
// (Load::MakeProject).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/script_text.h"

namespace sorivane::project {

// One sequence file: its bytes, and its header and the places of its
// records in them.
struct CheckedSequence {
    std::string name;
    std::shared_ptr<const std::string> bytes;
    SequenceScan scan;
};

// One outline entry and the sequence files read for it, in reading order:
// the file named like the chapter, then breadth-first through the lists in
// the headers. A sequence already read for a chapter of the same name is
// not read again, so an entry that repeats a name has none.
struct CheckedChapter {
    OutlineEntry entry;
    std::vector<CheckedSequence> sequences;
};

struct CheckedScripts {
    std::string projectName;
    std::vector<CheckedChapter> chapters;  // in outline order
    // Why the game cannot start, in UTF-8 for a person, naming the file by
    // the path the file system writes; empty when everything was read and
    // checked. Reading stops at the first such problem.
    std::string error;
};

// Reads loadFolder\chapter\project.psf and every sequence file it leads to.
CheckedScripts ReadCheckedScripts(const std::string& loadFolder);

// The folder of chapter name: loadFolder\chapter, then the ancestors below
// the project entry outermost first, then the chapter itself; only
// loadFolder\chapter when its chain of parents does not pass the project
// entry. parentOf gives a registered chapter's parent ("root" for "root"
// and for names not registered); registered counts them (the walk gives up
// after that many steps, so a cycle of parents cannot hold it).
std::string ChapterFolderIn(const std::string& loadFolder, const std::string& projectName, const std::string& name,
                            const std::function<std::string(const std::string&)>& parentOf, std::size_t registered);

}  // namespace sorivane::project
