/*
 * Remembers presses of two author keys as flags in the shared media state. NoteAuthorKey sets a
 * flag from an SDL event while the keys are enabled, and TakeAuthorKey reports and clears it.
 * PushAuthorKey only queues an event, so its press shows after that event has been handled.
 */
#include "media/author_keys.h"

#include <SDL.h>

#include "media/detail/author_keys.h"
#include "media/detail/media_state.h"

namespace sorivane::media {

namespace {

detail::AuthorKeys& Keys() { return detail::Media().authorKeys; }

SDL_Keycode CodeOf(AuthorKey key) { return key == AuthorKey::kReload ? SDLK_F5 : SDLK_F3; }

}  // namespace

// Replaces the whole state, so presses not yet taken are dropped as well.
void EnableAuthorKeys(bool enabled) { Keys() = detail::AuthorKeys{enabled, false, false}; }

bool TakeAuthorKey(AuthorKey key) {
    // A reference, so the reset below clears the stored flag; several presses between two calls
    // count as one.
    bool& pressed = key == AuthorKey::kReload ? Keys().reload : Keys().overlay;
    const bool was = pressed;
    pressed = false;
    return was;
}

void PushAuthorKey(AuthorKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = CodeOf(key);
    SDL_PushEvent(&event);
}

namespace detail {

void NoteAuthorKey(const SDL_Event& event) {
    AuthorKeys& keys = Keys();
    if (!keys.enabled || event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
    if (event.key.keysym.sym == SDLK_F5) keys.reload = true;
    if (event.key.keysym.sym == SDLK_F3) keys.overlay = true;
}

}  // namespace detail

}  // namespace sorivane::media
