/*
 * Keeps chapters and their sequences in maps by name and runs the sequence that the two current
 * names lead to. The selection is a name looked up on each use, so a jump shows at the next
 * lookup. A frame updates that sequence, applies the action code it returns, then writes queued
 * file entries and reports on setting writes.
 */
#include "engine/project.h"

#include "engine/pending_writes.h"
#include "engine/runner.h"
#include "engine/settings.h"

namespace sorivane::engine {

// A duplicate name still becomes current, but its secondName and headerLines are ignored and the
// existing sequence is returned.
Sequence& SequenceSet::AddSequence(const std::string& name, const std::string& secondName,
                                   const std::vector<std::string>& headerLines) {
    currentSequence = name;
    auto [it, inserted] = sequences.try_emplace(name, nullptr);
    if (inserted) it->second = std::make_unique<Sequence>(name, secondName, headerLines);
    return *it->second;
}

Sequence* SequenceSet::FindSequence(const std::string& name) {
    auto found = sequences.find(name);
    return found == sequences.end() ? nullptr : found->second.get();
}

// An unknown name leaves the selection as it was.
void SequenceSet::SelectSequence(const std::string& name) {
    if (sequences.count(name) != 0) currentSequence = name;
}

Sequence* SequenceSet::Current() { return FindSequence(currentSequence); }

void Project::AddChapter(const std::string& name, const std::string& parent,
                         const std::vector<std::string>& children) {
    currentChapter = name;
    auto [it, inserted] = chapters.try_emplace(name, nullptr);
    if (!inserted) return;
    it->second = std::make_unique<Chapter>();
    it->second->name = name;
    it->second->parent = parent;
    it->second->children = children;
}

Chapter* Project::FindChapter(const std::string& name) {
    auto found = chapters.find(name);
    return found == chapters.end() ? nullptr : found->second.get();
}

void Project::SelectChapter(const std::string& name) {
    if (chapters.count(name) != 0) currentChapter = name;
}

SequenceSet& Project::ChapterSequences(const std::string& name) {
    // Callers pass registered names; an unknown one gets an empty chapter
    // rather than undefined behaviour.
    auto [it, inserted] = chapters.try_emplace(name, nullptr);
    if (inserted) {
        it->second = std::make_unique<Chapter>();
        it->second->name = name;
        it->second->parent = "root";
    }
    return it->second->sequences;
}

// Because "root" answers itself, a walk up the parents has to stop there.
std::string Project::ParentOf(const std::string& name) const {
    if (name == "root") return name;
    auto found = chapters.find(name);
    return found == chapters.end() ? std::string("root") : found->second->parent;
}

Sequence* Project::CurrentSequence() {
    Chapter* chapter = FindChapter(currentChapter);
    return chapter == nullptr ? nullptr : chapter->sequences.Current();
}

void Project::Frame() {
    RunCurrentSequence();
    WritePendingEntries();
    ReportSettingWrites();
}

void Project::RunCurrentSequence() {
    Chapter* chapter = FindChapter(currentChapter);
    if (chapter == nullptr) return;
    // Chapters sit behind their own pointers in the map, so registering more of them during Update
    // leaves this reference valid.
    SequenceSet& set = chapter->sequences;
    Sequence* sequence = set.Current();
    if (sequence == nullptr) return;
    const ActionCode code = sequence->Update(set, *this);
    // The code goes to the chapter that was current when the frame began,
    // at whatever sequence of it is current now.
    Sequence* now = set.Current();
    if (now == nullptr) return;
    // The event is looked up after Update as well: if a jump left the cursor at 4 and the code is
    // kNext, the sequence moves on to 5, provided it has that event.
    Apply(code, set, now->CurrentEvent());
}

}  // namespace sorivane::engine
