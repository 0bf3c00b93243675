// Pictures wanted soon: when an event begins, the pictures it and the next
// events of its sequence name are decoded in the background, so that the
// frames that show them do not wait for a decode.
#pragma once

#include <vector>

namespace sorivane::engine {

class Sequence;

// How many events after the current one are looked at.
inline constexpr int kLookAheadEvents = 8;

// The picture handles the events from the cursor on name (each once, in
// order), as the game's image table files them; names it does not hold
// are left out.
std::vector<int> PicturesAhead(const Sequence& sequence);

// Hands PicturesAhead to the media layer. Called when an event begins.
void LookAhead(const Sequence& sequence);

}  // namespace sorivane::engine
