// The mouse buttons as the frames see them. Window events arrive at any
// time between two frames; the engine looks at the mouse once a frame. A
// press released before the next frame would be missed if only the
// buttons' state were read then, so the events are queued as they arrive
// and each frame shows the next step of them: every press is seen pressed
// for at least one frame and released in a later one, in the order the
// window received them.
#pragma once

#include <cstddef>
#include <deque>

namespace sorivane::media::detail {

class ClickLatch {
public:
    // Window events, in the order they arrive (window client pixels;
    // buttons as kMouseLeft, kMouseRight, kMouseMiddle).
    void Move(int x, int y);
    void Press(int button, int x, int y);
    void Release(int button, int x, int y);

    // Called once a frame, before the engine reads the mouse: takes in
    // what arrived, as far as one frame may show. In one frame a button
    // changes at most once (a second change waits for the next frame); a
    // press or release ends the frame's moves (it is seen where it
    // happened); and a press where the previous frame did not show the
    // pointer waits a frame, so that whatever lies under the pointer sees
    // it arrive before it is pressed.
    void NextFrame();

    // Changes that arrived and are still to be shown: the next frames show
    // them without any new event (the frame loop may not sleep).
    bool Waiting() const { return !waiting_.empty(); }

    int X() const { return x_; }
    int Y() const { return y_; }
    int Buttons() const { return buttons_; }
    // Where the pointer is once everything waiting has been shown: a key
    // that clicks does so there.
    int LatestX() const;
    int LatestY() const;

    // More button changes than this waiting (a flood of synthetic clicks)
    // are dropped, each press together with its release.
    static constexpr std::size_t kMaxWaitingChanges = 64;

private:
    enum class Kind { kMove, kPress, kRelease };
    struct Change {
        Kind kind;
        int button;
        int x;
        int y;
    };
    void Queue(Kind kind, int button, int x, int y);

    std::deque<Change> waiting_;
    std::size_t waitingButtons_ = 0;
    int dropped_ = 0;  // buttons whose press was dropped: their release goes too
    int x_ = 0;
    int y_ = 0;
    int buttons_ = 0;
};

}  // namespace sorivane::media::detail
