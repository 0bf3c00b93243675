#include "events/bgm_se.h"

#include "engine/game.h"
#include "engine/handle_table.h"
#include "media/sound.h"

namespace sorivane::events {

namespace {

constexpr int kStopHandle = -1;

// The sound filed under name; a name no pack holds is filed with 0, which
// plays nothing.
int SoundHandleFor(engine::HandleTable engine::Game::*table, const std::string& name) {
    engine::Game* game = engine::CurrentGame();
    return game != nullptr ? engine::LookupOrAddHandle(game->*table, name) : 0;
}

}  // namespace

BgmSe::BgmSe() { RequestBlock().sound = &sound_; }

int BgmSe::Begin(int restoring) {
    done_ = false;
    Event::Begin(restoring);
    empty_ = false;
    if (HasParam("BGM")) {
        sound_.isBgm = true;
        sound_.handle = ParamIs("BGM", "STOP") ? kStopHandle : SoundHandleFor(&engine::Game::bgm, GetParam("BGM"));
        sound_.playType = media::kPlayLoop;
    } else if (HasParam("SE")) {
        sound_.isBgm = false;
        sound_.handle = ParamIs("SE", "STOP") ? kStopHandle : SoundHandleFor(&engine::Game::se, GetParam("SE"));
        sound_.playType = media::kPlayBackground;
    } else {
        empty_ = true;
    }
    SetResident(true);
    return 0;
}

int BgmSe::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    if (done_ || empty_) return engine::kNext;
    done_ = true;
    return engine::kApplySound;
}

}  // namespace sorivane::events
