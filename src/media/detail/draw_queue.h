// Drawing is queued, not done at once. The prints (frame_print.h) are kept
// as each command is given, so FlipScreen can tell before any pixel is
// touched whether the frame differs from what the window shows: an
// unchanged frame (an idle message) is then neither composed nor presented,
// and its commands are dropped. Commands onto a render target or the back
// buffer that a later clear makes dead are dropped as soon as that clear is
// queued, so frames run but not shown (auto-skip) cost no composing either.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace sorivane::media::detail {

class DrawQueue {
public:
    // Queues a command that draws onto the current render target (the back
    // buffer for -2), reading the picture `source` (0 = none). The command
    // finds its handles again when it runs, so it must not keep pointers to
    // anything a handle owns.
    void Add(int source, std::function<void()> draw);
    // Queues a clear of the current render target. Earlier commands onto it
    // that nothing queued still reads are dropped first.
    void AddClear(std::function<void()> clear);
    // Runs every queued command in order on its render target, then selects
    // the current target again. Media calls that read pixels, free or
    // replace a handle or a font, or change the window call it first.
    void Run();
    // Whether every render target the queued commands touch, and the back
    // buffer, would end with the print it holds now.
    bool ChangesNothing() const;
    // Forgets the queued commands without running them; the targets keep
    // what they hold.
    void Drop();
    bool Empty() const { return commands_.empty(); }
    // Notes the print the target holds before the first queued change to it
    // (frame_print.cpp calls it before it changes a print).
    void Touch(int target);

private:
    struct Command {
        int target;
        int source;
        std::function<void()> draw;
    };

    std::vector<Command> commands_;
    // target -> the print of what its texture holds, taken when the first
    // command onto it was queued.
    std::map<int, std::uint64_t> heldPrints_;
};

DrawQueue& Queue();

// Runs the queued drawing (see DrawQueue::Run); a no-op when there is none.
void RunQueuedDrawing();

}  // namespace sorivane::media::detail
