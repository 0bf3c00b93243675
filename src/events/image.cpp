#include "events/image.h"

#include <algorithm>
#include <cstdint>

#include "engine/handle_table.h"
#include "engine/layers.h"
#include "engine/mouse.h"
#include "engine/sequence.h"
#include "events/layer_surface.h"
#include "media/image.h"

namespace sorivane::events {

namespace {

// The far edge of the click area, held at the int limits for any size.
int FarEdge(int start, int extent) {
    const std::int64_t edge = static_cast<std::int64_t>(start) + extent;
    return static_cast<int>(std::clamp<std::int64_t>(edge, INT32_MIN, INT32_MAX));
}

}  // namespace

Image::Image(engine::Game* game) : Event(game) { RequestBlock().layerIn = &layer_; }

Image::~Image() {
    // The media layer ignores a handle it no longer has (after MediaEnd).
    if (ownScreen_ != -1) media::DeleteHandle(ownScreen_);
}

void Image::Begin(bool restoring) {
    MutableHitRects().clear();
    done_ = false;
    Event::Begin(restoring);
    // Without a layer number there is nothing to place: the event finishes.
    if (!HasParam("ImgNum")) {
        SetResident(true);
        return;
    }
    engine::Sequence* scene = ShownSequence(LoadedGame());
    layer_.screen = -1;
    layer_.image = -1;
    layer_.width = 0;
    layer_.height = 0;
    // What a layer the sequence does not have yet starts from: hidden at 0,0.
    layer_.x = 0;
    layer_.y = 0;
    layer_.alpha = 0;
    int picture = -1;

    layer_.key = GetNumber("ImgNum");
    if (scene != nullptr) engine::ReadLayer(scene->layers, layer_);
    if (HasParam("ImgName")) picture = ImageHandleFor(LoadedGame(), GetParam("ImgName"));
    if (HasParam("X") && HasParam("Y")) {
        layer_.x = GetNumber("X");
        layer_.y = GetNumber("Y");
    }
    if (HasParam("SHOW")) {
        const bool show = ParamIs("SHOW", "SHOW");
        if (show || ParamIs("SHOW", "HIDE")) {
            if (scene != nullptr) scene->layerOwners[layer_.key] = this;
            layer_.alpha = show ? 255 : 0;
        }
    }
    if (HasParam("DX") && HasParam("DY")) {
        layer_.width = GetNumber("DX");
        layer_.height = GetNumber("DY");
    } else if (picture != -1) {
        // A handle that is no picture leaves the size as it was.
        media::GetImageSize(picture, &layer_.width, &layer_.height);
    }
    MutableHitRects().push_back({layer_.x, layer_.y, FarEdge(layer_.x, layer_.width),
                                 FarEdge(layer_.y, layer_.height)});

    // The surface keeps its handle whatever the new size, so the message
    // window records, moves and carried layers that point at it stay valid.
    // Sizes no render target can have (0, negative, huge) leave it empty
    // (or give -1 for a first surface): the layer then shows nothing.
    int oldWidth = 0;
    int oldHeight = 0;
    bool usable = true;
    if (ownScreen_ == -1) {
        ownScreen_ = media::MakeRenderTarget(layer_.width, layer_.height, 1);
    } else if (media::GetImageSize(ownScreen_, &oldWidth, &oldHeight) != 0 ||
               oldWidth != layer_.width || oldHeight != layer_.height) {
        usable = media::ResizeRenderTarget(ownScreen_, layer_.width, layer_.height) == 0;
    }
    layer_.screen = ownScreen_;
    layer_.image = picture;
    PaintLayerPicture(layer_.screen, usable ? picture : -1, layer_.width, layer_.height);
    SetResident(true);
}

engine::ActionCode Image::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    if (done_ || !HasParam("ImgNum")) return engine::kNext;
    done_ = true;
    return engine::kPutLayer;
}

engine::InputReport Image::HandleInput(engine::IEvent** taken, engine::Project&, engine::SequenceSet&,
                                       engine::Sequence& sequence) {
    if (!HasParam("ImgNum")) return engine::kNoInput;
    const engine::Mouse* mouse = engine::Mouse::Instance();
    if (mouse == nullptr) return engine::kNoInput;
    // Alpha follows later moves of the layer. A copy is read, so that a
    // record begun but not yet put (after a device restore) stays as built.
    engine::Layer shown = layer_;
    shown.key = GetNumber("ImgNum");
    engine::ReadLayer(sequence.layers, shown);
    engine::InputReport result = engine::kNoInput;
    for (const engine::HitRect& rect : HitRects()) {
        if (taken == nullptr || *taken != nullptr) break;
        if (shown.alpha <= 0) {
            // A hidden picture still swallows the input.
            *taken = this;
            continue;
        }
        if (rect.Contains(mouse->x, mouse->y)) {
            result = engine::kPointerOver;
            *taken = this;
        }
        if (mouse->leftCount == 1 && rect.Contains(mouse->leftPressX, mouse->leftPressY)) {
            *taken = this;
            return engine::kLeftPress;
        }
        if (mouse->rightCount == 1 && rect.Contains(mouse->rightPressX, mouse->rightPressY)) {
            *taken = this;
            return engine::kRightPress;
        }
    }
    return result;
}

}  // namespace sorivane::events
