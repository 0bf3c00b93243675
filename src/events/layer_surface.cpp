#include "events/layer_surface.h"

#include "engine/game.h"
#include "engine/handle_table.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::events {

bool PaintLayerPicture(int screen, int image, int width, int height) {
    // A failed switch would leave the drawing on whatever target is current.
    if (screen == -1 || media::SetRenderTarget(screen) != 0) return false;
    media::ClearScreen();
    media::SetBlendMode(media::BlendMode::Alpha, 255);
    if (image != -1) media::DrawImageStretched(0, 0, width, height, image, 1);
    media::SetRenderTarget(media::kBackBuffer);
    return true;
}

engine::Sequence* CurrentGameSequence() {
    engine::Game* game = engine::CurrentGame();
    return game != nullptr ? game->project.CurrentSequence() : nullptr;
}

int ImageHandleFor(const std::string& name) {
    engine::Game* game = engine::CurrentGame();
    return game != nullptr ? engine::LookupOrAddHandle(game->img, name) : 0;
}

}  // namespace sorivane::events
