#include "events/layer_surface.h"

#include "app/system.h"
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
    app::System* system = app::System::Instance();
    return system != nullptr ? system->project.CurrentSequence() : nullptr;
}

int ImageHandleFor(const std::string& name) {
    app::System* system = app::System::Instance();
    return system != nullptr ? engine::LookupOrAddHandle(system->img, name) : 0;
}

}  // namespace sorivane::events
