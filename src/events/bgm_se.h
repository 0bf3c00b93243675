// Starts or stops the music, or plays or stops a sound effect. The event
// only hands a request to the runner, which starts the sound at the end of
// the frame at the volume of the settings.
#pragma once

#include "engine/event.h"
#include "engine/runner_request.h"

namespace sorivane::events {

class BgmSe final : public engine::Event {
public:
    // game: where the music and the sound effects are filed.
    explicit BgmSe(engine::Game* game);
    // Builds the request from "BGM" (looped music, "STOP" stops all music)
    // or else "SE" (an effect, "STOP" stops the last one); resident.
    void Begin(bool restoring) override;
    // First call hands the request over (kApplySound), then finished.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }

    const engine::SoundRequest& SoundRequestMade() const { return sound_; }

private:
    engine::SoundRequest sound_;
    bool done_ = false;
    // Neither "BGM" nor "SE": nothing to request.
    bool empty_ = false;
};

}  // namespace sorivane::events
