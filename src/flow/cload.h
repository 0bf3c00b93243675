// The load and quit event. With Target it loads that slot and rebuilds the
// saved game within its frame; with Exit it asks the player to end at the
// start of the next frame (both together: load, then end).
#pragma once

#include <optional>
#include <string>

#include "engine/event.h"
#include "platform/paths.h"

namespace sorivane::flow {

class Cload final : public engine::Event {
public:
    // game: the game a load rebuilds.
    explicit Cload(engine::Game* game) : Event(game) {}

    // Returns kStopFrame after a load or with Exit. A load that finds
    // nothing (no Target, no slot, a damaged one) returns kStopFrame too
    // when the runner asks it as the current event, so it stays current and
    // tries again next frame; run by a resident event (a button's action)
    // it returns kNext instead and the action ends, since kStopFrame there
    // would end every later frame before anything is drawn.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }

private:
    bool TryLoad(const std::string& slot);

    // The slot file found damaged, as it was then: it is read again only
    // once it has changed, not every frame.
    std::optional<platform::FileStamp> rejected_;
};

// What a load came to.
enum class LoadResult {
    kLoaded,
    kNoSlot,   // not a plain slot name, or no such file
    kDamaged,  // unreadable, cut short, or naming places the game does not have
    kRefused,  // a load asked for while a load is being restored
};

// Loads the slot into game; the game is unchanged unless the result is
// kLoaded. Damaged covers a position outside its sequence and a
// saved button that is no button (a save of an older version of the game).
// A slot that is there but refused is reported (standard error and the
// player's notice).
LoadResult LoadSlot(engine::Game& game, const std::string& slot);
// LoadSlot(game, slot) == kLoaded.
bool LoadGame(engine::Game& game, const std::string& slot);

}  // namespace sorivane::flow
