/*
 * Turns the event's parameters into one sound request and signals it to the runner once. Begin
 * fills the request, which the runner's request block points at, and the first Run returns
 * kApplySound; later calls only report the event finished.
 */
#include "events/bgm_se.h"

#include "engine/game.h"
#include "engine/handle_table.h"
#include "media/sound.h"

namespace sorivane::events {

namespace {

constexpr int kStopHandle = -1;

// The sound filed under name; a name no pack holds is filed with 0, which
// plays nothing.
int SoundHandleFor(engine::Game* game, engine::HandleTable engine::Game::*table, const std::string& name) {
    return game != nullptr ? engine::LookupOrAddHandle(game->*table, name) : 0;
}

}  // namespace

BgmSe::BgmSe(engine::Game* game) : Event(game) { RequestBlock().sound = &sound_; }

void BgmSe::Begin(bool restoring) {
    // Cleared so that an event begun again makes its request again.
    done_ = false;
    Event::Begin(restoring);
    empty_ = false;
    // "BGM" is looked at first: with both parameters present, "SE" is ignored.
    if (HasParam("BGM")) {
        sound_.isBgm = true;
        sound_.handle = ParamIs("BGM", "STOP") ? kStopHandle
                                               : SoundHandleFor(LoadedGame(), &engine::Game::bgm, GetParam("BGM"));
        sound_.playType = media::kPlayLoop;
    } else if (HasParam("SE")) {
        sound_.isBgm = false;
        sound_.handle = ParamIs("SE", "STOP") ? kStopHandle
                                              : SoundHandleFor(LoadedGame(), &engine::Game::se, GetParam("SE"));
        sound_.playType = media::kPlayBackground;
    } else {
        empty_ = true;
    }
    SetResident(true);
}

engine::ActionCode BgmSe::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    // With neither parameter the event ends at its first call and signals no sound.
    if (done_ || empty_) return engine::kNext;
    done_ = true;
    return engine::kApplySound;
}

}  // namespace sorivane::events
