// The chapter registry: chapters, each with its set of named sequences, and
// the current chapter whose current sequence plays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.h"

namespace sorivane::engine {

class SequenceSet {
public:
    // Creates the sequence (the first one stays on a duplicate name) and makes
    // it current.
    Sequence& AddSequence(const std::string& name, const std::string& secondName,
                          const std::vector<std::string>& headerLines);
    Sequence* FindSequence(const std::string& name);
    void SelectSequence(const std::string& name);
    // The sequence named currentSequence, or null when there is none.
    Sequence* Current();

    std::string currentSequence;
    std::map<std::string, std::unique_ptr<Sequence>> sequences;
};

struct Chapter {
    std::string name;
    std::string parent;
    std::vector<std::string> children;
    SequenceSet sequences;
};

class Project {
public:
    // Makes name current and registers it (the first chapter stays on a
    // duplicate name).
    void AddChapter(const std::string& name, const std::string& parent,
                    const std::vector<std::string>& children);
    Chapter* FindChapter(const std::string& name);
    void SelectChapter(const std::string& name);
    SequenceSet& ChapterSequences(const std::string& name);
    std::string CurrentChapterName() const { return currentChapter; }
    // "root" for "root" and for names that are not registered.
    std::string ParentOf(const std::string& name) const;
    // The current chapter's current sequence, or null.
    Sequence* CurrentSequence();

    // One frame of the current chapter's current sequence; the file entries
    // it set are written before it returns.
    void Frame();

    std::string currentChapter;
    std::map<std::string, std::unique_ptr<Chapter>> chapters;

private:
    void RunCurrentSequence();
};

}  // namespace sorivane::engine
