#include "events/cbacklog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/layers.h"
#include "engine/mouse.h"
#include "engine/sequence.h"
#include "engine/texts.h"
#include "events/backlog_view.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"

namespace sorivane::events {

namespace {

constexpr unsigned kLineColour = 0xC8C8C8;
constexpr unsigned kEdgeColour = 0x000000;
constexpr int kLeftMargin = 20;
constexpr int kTopMargin = 10;

}  // namespace

void CBacklog::Begin(bool restoring) {
    Event::Begin(restoring);
    closing_ = false;
    layer_ = engine::Layer{};
    const engine::Game* game = LoadedGame();
    lines_ = game == nullptr ? std::vector<std::string>() : BacklogDisplayLines(game->backlog);
    total_ = static_cast<int>(lines_.size());
    bottom_ = total_;
}

engine::InputReport CBacklog::HandleInput(engine::IEvent** taken, engine::Project&, engine::SequenceSet&,
                                          engine::Sequence&) {
    if (taken == nullptr || *taken != nullptr) return engine::kNoInput;
    engine::Mouse* mouse = engine::Mouse::Instance();
    if (mouse == nullptr) return engine::kNoInput;
    if (mouse->wheel != 0) {
        const BacklogPage page = BacklogPageFor(layer_.height, media::GetFontSize(media::kDefaultFont));
        bottom_ = ScrolledBottom(bottom_, mouse->wheel, page.page, total_);
        mouse->wheel = 0;
        *taken = this;
    } else if (mouse->leftCount == 1 || mouse->rightCount == 1) {
        closing_ = true;
        *taken = this;
    }
    return engine::kNoInput;
}

engine::ActionCode CBacklog::Run(engine::Project&, engine::SequenceSet&, engine::Sequence& sequence) {
    if (closing_) return engine::kNext;
    // No layer to draw into, now or later: the screen closes at once.
    if (!HasParam("Layer")) return engine::kNext;
    const auto stored = sequence.layers.find(GetNumber("Layer"));
    if (stored == sequence.layers.end()) return engine::kNext;
    layer_ = stored->second;
    // A cleared layer, or one whose panel a later event of this frame puts,
    // has no screen yet: the backlog stays open and draws once it has one.
    if (layer_.screen != -1) Draw(media::GetFontSize(media::kDefaultFont));
    return engine::kStay;
}

void CBacklog::Draw(int fontSize) {
    const int previousTarget = media::CurrentRenderTarget();
    media::SetRenderTarget(layer_.screen);
    media::ClearScreen();
    media::DrawImage(0, 0, layer_.image, 1);
    media::SetDefaultFontType(media::kFontTypeEdge);
    const BacklogPage page = BacklogPageFor(layer_.height, fontSize);
    if (bottom_ <= page.page) bottom_ = page.page;

    // Every line that reaches into the layer is drawn, those only partly
    // inside too (the layer clips them); the others would be clipped whole.
    const int count = static_cast<int>(lines_.size());
    for (int n = std::max(bottom_ - page.page - 1, 0); n < count; ++n) {
        const int y = (page.page - bottom_ + n) * page.pitch + kTopMargin;
        if (y >= layer_.height) break;
        if (y + page.pitch <= 0 || lines_[n].empty()) continue;  // above the layer, or a separator
        media::DrawText(kLeftMargin, y, lines_[n].c_str(), kLineColour, media::kDefaultFont, kEdgeColour);
    }

    const int markerX = layer_.width - media::GetTextWidth(engine::texts::kBlockClose, media::kDefaultFont);
    const int markerY = MarkerTop(bottom_, page.page, total_, layer_.height, fontSize);
    media::DrawText(markerX, markerY, engine::texts::kBlockClose, kLineColour, media::kDefaultFont, kEdgeColour);
    media::SetDefaultFontType(media::kFontTypeNormal);
    media::SetRenderTarget(previousTarget);
}

}  // namespace sorivane::events
