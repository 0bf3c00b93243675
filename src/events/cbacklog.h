// The backlog screen: the message history as a scrolling list of lines,
// drawn into a layer the script has prepared (an Image's layer), with a
// marker at the right edge for the scroll position. The wheel scrolls; a
// left or right press closes it. It stays the running event while open,
// as the current event or as a button's action.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/layer.h"

namespace sorivane::events {

class CBacklog final : public engine::Event {
public:
    // game: whose backlog the screen shows.
    explicit CBacklog(engine::Game* game) : Event(game) {}

    // Called when the record is reached (or a button starts it): counts the
    // history's display lines and shows the newest ones.
    void Begin(bool restoring) override;
    // Draws the view into the layer "Layer" names: kStay while open (also
    // while that layer has no screen to draw into), kNext once a press
    // closed it or when the record names no layer or one the sequence does
    // not have.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    // Wheel scrolling and the closing press, when nothing took the mouse.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kBacklog; }
    // Open, it lies over everything: a click anywhere is its closing click.
    bool OwnsMouse() const override { return true; }

    int Bottom() const { return bottom_; }
    int Total() const { return total_; }

private:
    void Draw(int fontSize);

    engine::Layer layer_{};
    // The history as it was when the screen opened.
    std::vector<std::string> lines_;
    int bottom_ = 0;
    int total_ = 0;
    bool closing_ = false;
};

}  // namespace sorivane::events
