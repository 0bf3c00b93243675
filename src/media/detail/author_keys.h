// The window-event side of the author keys (see media/author_keys.h).
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

struct AuthorKeys {
    bool enabled = false;
    bool reload = false;   // F5 pressed, not yet taken
    bool overlay = false;  // F3 pressed, not yet taken
};

// Notes a press of F5 or F3 when the author keys are on; any other event is
// left alone.
void NoteAuthorKey(const SDL_Event& event);

}  // namespace sorivane::media::detail
