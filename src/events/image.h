// Puts a picture on a numbered layer, or changes its place, size or
// visibility. The picture is stretched into a render target of the layer's
// size, which the layer shows. Its rectangle also serves as a click area
// (a button's base picture).
#pragma once

#include "engine/event.h"
#include "engine/layer.h"

namespace sorivane::events {

class Image final : public engine::Event {
public:
    // game: where the pictures are filed and whose scene the layer joins.
    explicit Image(engine::Game* game);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Builds the layer record and its render target (see the .cpp). Called
    // with false when the script reaches the event, with true by a button
    // and by the device restore.
    void Begin(bool restoring) override;
    // First call puts the layer (kPutLayer), every later call finishes.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    // A press or the pointer on the picture's rectangle (kNoInput also when
    // an event before took the mouse).
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kImage; }

    // The record the next Run puts.
    const engine::Layer& LayerRecord() const { return layer_; }

private:
    engine::Layer layer_{0, 0, 0, 0, 0, 0, -1, -1};
    bool done_ = false;
    // The render target of the last Begin, released when a new one replaces it.
    int ownScreen_ = -1;
};

}  // namespace sorivane::events
