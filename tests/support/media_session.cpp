/*
 * Starts the media layer on SDL's dummy drivers for each test, and resets the engine state before
 * MediaInit and again before MediaEnd.
 */
#include "support/media_session.h"

#include <SDL.h>

#include "engine/engine_state.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::testing {

void ResetProcessState() { engine::ResetState(); }

void MediaSession::SetUp() {
    // The final 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetProcessState();
    ASSERT_EQ(media::MediaInit(), 0);
    media::SetFramePacing(false);
    ASSERT_EQ(media::SetRenderTarget(media::kBackBuffer), 0);
}

void MediaSession::TearDown() {
    ResetProcessState();
    media::MediaEnd();
}

}  // namespace sorivane::testing
