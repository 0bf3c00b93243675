// The load and quit event. With Target it loads that slot and rebuilds the
// saved game within its frame; with Exit it asks the player to end at the
// start of the next frame (both together: load, then end).
#pragma once

#include <string>

#include "engine/event.h"

namespace sorivane::flow {

class Cload final : public engine::Event {
public:
    // Returns kStopFrame after a load or with Exit: a Button running it as
    // its action ends the frame at once, and as the current event it stays
    // current until the player quits. Returns kNext when there was nothing
    // to load or the slot could not be loaded, so the game goes on.
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }
};

// Loads the slot into the running game. False, with the game unchanged, for
// a slot name that is not a plain file name, a missing slot, or a damaged
// one (length outside the file, a short or cut-off line, a place, picture
// or size the running project does not have, a position outside its
// sequence, a saved button that is no button). A slot that is there but
// refused is reported (standard error and the player's notice).
bool LoadGame(const std::string& slot);

}  // namespace sorivane::flow
