#include "support/media_session.h"

#include <cstdlib>

#include "app/mouse.h"
#include "app/settings.h"
#include "app/system.h"
#include "engine/engine_state.h"
#include "events/layer_fonts.h"
#include "events/message_window.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::testing {

void ResetProcessState() {
    app::Mouse::Destroy();
    app::ResetFullScreenMapping();
    app::System::Destroy();
    app::ResetSettings();
    engine::ResetState();
    events::ResetMessageWindow();
    events::ResetLayerFonts();
}

void MediaSession::SetUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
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
