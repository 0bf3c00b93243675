/*
 * Searches and lists the nested chapter and sequence maps without adding to them; an unknown
 * chapter gives null or an empty list.
 */
#include "check/game.h"

namespace sorivane::check {

// The result points into the map, so it lasts only while that entry does.
const SequenceFile* Game::Find(const std::string& chapter, const std::string& sequence) const {
    auto c = sequences.find(chapter);
    if (c == sequences.end()) return nullptr;
    auto s = c->second.find(sequence);
    return s == c->second.end() ? nullptr : &s->second;
}

// Names come in byte order, not in outline order.
std::vector<std::string> Game::ChapterNames() const {
    std::vector<std::string> names;
    for (const auto& [chapter, files] : sequences) names.push_back(chapter);
    return names;
}

std::vector<std::string> Game::SequenceNames(const std::string& chapter) const {
    std::vector<std::string> names;
    auto c = sequences.find(chapter);
    if (c == sequences.end()) return names;
    for (const auto& [sequence, file] : c->second) names.push_back(sequence);
    return names;
}

}  // namespace sorivane::check
