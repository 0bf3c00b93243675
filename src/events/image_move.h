// Moves, fades or hides layers over a number of frames, and on the first
// frame of the animation draws extras into them: the layer's picture again,
// another picture, or a line of text (a live option value or a save slot's
// date and last message among them).
#pragma once

#include <map>
#include <vector>

#include "engine/device_restore.h"
#include "engine/event.h"
#include "engine/layer.h"

namespace sorivane::events {

class ImageMove final : public engine::Event, public engine::LayerRebuilder {
public:
    // game: whose scene the moved layers belong to, and where the pictures
    // drawn into them are filed.
    explicit ImageMove(engine::Game* game);

    // Reads the target layer (or none for every visible layer), the frame
    // count and the fade; "Wait" "HARD" keeps the event current.
    void Begin(bool restoring) override;
    // Call 0 captures the start records (kFillLayers); calls 1..N put the
    // interpolated records (kPutLayers); the call after finishes.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    // A running move takes the mouse from everything else.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kImageMove; }

    // After the device lost its surfaces: the render targets painted with
    // their pictures again (new ones where a target is gone), put into the
    // sequence, and the animation begun again so the extras are drawn again.
    void RebuildLayers(engine::Sequence& sequence) override;

    const std::vector<engine::Layer>& Current() const { return current_; }
    const std::vector<engine::Layer>& Start() const { return start_; }

private:
    enum Fade { kNoFade = 0, kFadeIn = 1, kFadeOut = 2 };

    void Animate(int step);
    void DrawExtras(const engine::Layer& record) const;
    void DrawInnerPicture(const engine::Layer& record) const;
    void DrawTextLine(const engine::Layer& record) const;
    int Target(const std::string& name, int start) const;

    std::vector<engine::Layer> current_;
    std::vector<engine::Layer> start_;
    int targetX_ = 0;
    int targetY_ = 0;
    int frames_ = 0;
    int counter_ = 0;
    Fade fade_ = kNoFade;
    bool delete_ = false;
    // A replay after a device restore moves relative targets from where the
    // interrupted or finished run started, not a second time from where it
    // ended: key -> the start record of the last run that was not a replay.
    bool replaying_ = false;
    std::map<int, engine::Layer> runOrigins_;
};

}  // namespace sorivane::events
