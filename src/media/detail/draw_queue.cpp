/*
 * Holds drawing back until Run carries it out or Drop forgets it. Add and AddClear bind a command
 * to the target current when it is queued and have Touch keep that target's print; ChangesNothing
 * compares the kept prints with the present ones. Run and Drop empty both, so the next batch
 * starts with fresh prints.
 */
#include "media/detail/draw_queue.h"

#include <SDL.h>

#include <algorithm>

#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"

namespace sorivane::media::detail {

// An entry already there stays, so later changes to the target don't replace the print from before
// the first.
void DrawQueue::Touch(int target) { heldPrints_.try_emplace(target, PrintOf(target)); }

void DrawQueue::Add(int source, std::function<void()> draw) {
    const int target = VideoState().target;
    Touch(target);
    commands_.push_back(Command{target, source, std::move(draw)});
}

void DrawQueue::AddClear(std::function<void()> clear) {
    const int target = VideoState().target;
    Touch(target);
    // With a draw onto picture 5 and then 5 onto the back buffer queued, a clear of 5 must keep
    // the first, or the second would read the wrong pixels.
    const bool read = std::any_of(commands_.begin(), commands_.end(),
                                  [target](const Command& c) { return c.source == target; });
    if (!read) {
        commands_.erase(std::remove_if(commands_.begin(), commands_.end(),
                                       [target](const Command& c) { return c.target == target; }),
                        commands_.end());
    }
    commands_.push_back(Command{target, 0, std::move(clear)});
}

void DrawQueue::Run() {
    if (commands_.empty()) {
        heldPrints_.clear();
        return;
    }
    Video& video = VideoState();
    const int current = video.target;
    std::vector<Command> commands;
    // Emptied before anything is drawn, so a Run called from within a draw finds nothing and
    // returns.
    commands.swap(commands_);
    heldPrints_.clear();
    bool first = true;
    for (Command& command : commands) {
        // The first command selects its target even when it is the current one, whatever the
        // renderer had selected before.
        if (first || command.target != video.target) {
            video.target = command.target;
            SDL_SetRenderTarget(video.renderer, CurrentTargetTexture());
            first = false;
        }
        // A target freed, refilled with a picture or emptied of its pixels
        // since the command was queued takes nothing.
        const Picture* target = Handles().FindPicture(command.target);
        const bool gone =
            command.target != kBackBuffer && (!target || !target->renderTarget || !target->texture);
        if (gone) continue;
        command.draw();
        ++video.drawCommandsRun;
    }
    video.target = current;
    SDL_SetRenderTarget(video.renderer, CurrentTargetTexture());
}

bool DrawQueue::ChangesNothing() const {
    for (const auto& [target, held] : heldPrints_) {
        if (PrintOf(target) != held) return false;
    }
    return true;
}

void DrawQueue::Drop() {
    commands_.clear();
    heldPrints_.clear();
}

void RunQueuedDrawing() { Queue().Run(); }

}  // namespace sorivane::media::detail
