#include "check/game.h"

namespace sorivane::check {

const SequenceFile* Game::Find(const std::string& chapter, const std::string& sequence) const {
    auto c = sequences.find(chapter);
    if (c == sequences.end()) return nullptr;
    auto s = c->second.find(sequence);
    return s == c->second.end() ? nullptr : &s->second;
}

}  // namespace sorivane::check
