#include "events/layer_surface.h"

#include "engine/game.h"
#include "engine/handle_table.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::events {

bool PaintLayerPicture(int screen, int image, int width, int height) {
    int screenWidth = 0;
    int screenHeight = 0;
    if (screen == -1 || media::GetImageSize(screen, &screenWidth, &screenHeight) != 0) return false;
    if (screenWidth == width && screenHeight == height) {
        // Covering the whole surface, the picture is shown as it is: the
        // surface gets pixels of its own only when something is drawn in.
        if (media::ShowPictureOnTarget(screen, image) != 0) return false;
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        return true;
    }
    // A failed switch would leave the drawing on whatever target is current.
    if (media::SetRenderTarget(screen) != 0) return false;
    media::ClearScreen();
    media::SetBlendMode(media::BlendMode::Alpha, 255);
    if (image != -1) media::DrawImageStretched(0, 0, width, height, image, 1);
    media::SetRenderTarget(media::kBackBuffer);
    return true;
}

engine::Sequence* ShownSequence(engine::Game* game) {
    return game != nullptr ? game->project.CurrentSequence() : nullptr;
}

int ImageHandleFor(engine::Game* game, const std::string& name) {
    return game != nullptr ? engine::LookupOrAddHandle(game->img, name) : 0;
}

}  // namespace sorivane::events
