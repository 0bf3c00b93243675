/*
 * Moves, fades, clears or redraws layers over a number of frames. Begin reads the parameters and
 * resets the counter; the first Run returns kFillLayers, and later ones compute each record of
 * current_ from its partner in start_ and return kPutLayers. Pictures and text are drawn into a
 * layer's surface only in step 1, so they stay there while the layer moves. RebuildLayers repaints
 * and puts the records, then starts the move over with replaying_ set, so that relative targets
 * still count from runOrigins_.
 */
#include "events/image_move.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/engine_state.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/sequence.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "events/layer_fonts.h"
#include "events/layer_surface.h"
#include "events/move_steps.h"
#include "events/text_fit.h"
#include "flow/slot_summary.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/numbers.h"

namespace sorivane::events {

namespace {

constexpr unsigned kDefaultTextColour = 0xFFFFFF;
constexpr unsigned kSkipTextColour = 0x0000FF;
// The last message is written this far below the date.
constexpr int kSlotMessageOffset = 30;
constexpr char kCentre[] = "CENTER";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Callers add in 64 bits before calling this; an int sum would already have overflowed before the
// clamp could act.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A save slot's summary; the thumbnail is the caller's to release.
flow::SaveSlotSummary SlotSummary(const std::string& slot) {
    flow::SaveSlotSummary summary;
    flow::ReadSlotSummary(slot, summary);
    return summary;
}

}  // namespace

// The request block keeps the addresses of these two vectors, so they may be cleared and refilled
// but must stay members of this same object.
ImageMove::ImageMove(engine::Game* game) : Event(game) {
    RequestBlock().layerListIn = &current_;
    RequestBlock().layerListOut = &start_;
}

void ImageMove::Begin(bool restoring) {
    counter_ = 0;
    delete_ = false;
    replaying_ = false;
    current_.clear();
    start_.clear();
    engine::Sequence* scene = ShownSequence(LoadedGame());
    Event::Begin(restoring);

    // For "ALL" or a missing number both lists stay empty here, and Animate works on whatever
    // start_ holds by then.
    if (HasParam("ImgNum") && !ParamIs("ImgNum", "ALL")) {
        engine::Layer record{GetNumber("ImgNum"), -1, -1, -1, -1, -1, -1, -1};
        if (scene != nullptr) engine::ReadLayer(scene->layers, record);
        current_.push_back(record);
        start_.push_back(record);
    }
    // One frame is enough to delete: the first Run fills, the second puts the emptied records, the
    // third finishes.
    if (HasParam("ImgDelete")) {
        delete_ = true;
        frames_ = 1;
    } else {
        // A missing count is no animation frame; a negative one acts the same.
        frames_ = GetNumber("MoveWait");
        // "ALL" and a missing number both read as layer 0.
        const int key = GetNumber("ImgNum");
        // A fade in enters this event as the layer's owner, replacing an earlier one; a fade out
        // removes the entry, whichever event made it.
        if (ParamIs("Fade", "FADEIN")) {
            if (scene != nullptr) scene->layerOwners[key] = this;
            fade_ = kFadeIn;
        } else if (ParamIs("Fade", "FADEOUT")) {
            if (scene != nullptr) scene->layerOwners.erase(key);
            fade_ = kFadeOut;
        } else if (!HasParam("Fade")) {
            fade_ = kNoFade;
        }
    }
    SetResident(!ParamIs("Wait", "HARD"));
}

// With "MoveWait" 3 the calls return kFillLayers, then kPutLayers for steps 1 to 3, then kNext.
// With 0 the second call already returns kNext, so Animate never runs and neither the target nor
// the extras are applied.
engine::ActionCode ImageMove::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    const int step = counter_;
    // The counter stops at the int limit instead of overflowing.
    if (counter_ < std::numeric_limits<int>::max()) ++counter_;
    if (step == 0) return engine::kFillLayers;
    if (step > frames_) return engine::kNext;
    Animate(step);
    return engine::kPutLayers;
}

// Overwrites the owner even when an earlier event has taken the input, whereas Image leaves a
// taken one alone.
engine::InputReport ImageMove::HandleInput(engine::IEvent** taken, engine::Project&, engine::SequenceSet&,
                                           engine::Sequence&) {
    if (taken != nullptr) *taken = this;
    return engine::kNoInput;
}

// A leading sign makes the value relative: from 100, "+20" gives 120 and "-20" gives 80, while
// "20" means position 20. A negative absolute position therefore cannot be written.
int ImageMove::Target(const std::string& name, int start) const {
    const std::string& text = GetParam(name);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        return Saturate(static_cast<std::int64_t>(start) + platform::ParseInt(text));
    }
    return platform::ParseInt(text);
}

void ImageMove::Animate(int step) {
    // Gives every start record a partner before the loop indexes both lists with the same j.
    if (current_.size() != start_.size()) current_ = start_;
    for (std::size_t j = 0; j < start_.size(); ++j) {
        const engine::Layer& from = start_[j];
        // The extras are drawn once, before a delete drops the handles. Origins are not stored
        // during a replay, since that would overwrite the ones the replay needs.
        if (step == 1) {
            DrawExtras(from);
            if (!replaying_) runOrigins_[from.key] = from;
        }
        engine::Layer& record = current_[j];
        // Only the record lets go of the picture and the surface; neither handle is released here.
        if (delete_) {
            record.image = -1;
            record.screen = -1;
            continue;
        }
        // Relative targets count from where this run started; a replay after
        // a device restore counts from where the replayed run started.
        engine::Layer origin = from;
        // Say "+50" started at x 100, so the target is 150, and the replay begins at 130. Counting
        // from the stored origin keeps 150; counting from the layer's present place would give
        // 180.
        if (replaying_) {
            auto found = runOrigins_.find(from.key);
            if (found != runOrigins_.end()) origin = found->second;
        }
        targetX_ = HasParam("X") ? Target("X", origin.x) : from.x;
        targetY_ = HasParam("Y") ? Target("Y", origin.y) : from.y;
        if (fade_ == kFadeIn) record.alpha = FadeInAlpha(from.alpha, frames_, step);
        if (fade_ == kFadeOut) record.alpha = FadeOutAlpha(from.alpha, frames_, step);
        // Each position is computed from the start and the step number, not from the previous
        // frame, so rounding cannot add up.
        record.x = StepPosition(from.x, targetX_, frames_, step);
        record.y = StepPosition(from.y, targetY_, frames_, step);
        record.width = from.width;
        record.height = from.height;
        record.image = from.image;
        record.screen = from.screen;
    }
}

void ImageMove::DrawExtras(const engine::Layer& record) const {
    // The repaint has to come first, as it would cover the inner picture and the text. Without
    // "CLEAN" both are drawn over what the surface already shows.
    if (ParamIs("Layer", "CLEAN") && record.screen != -1) {
        PaintLayerPicture(record.screen, record.image, record.width, record.height);
    }
    if (HasParam("ImgName") && HasParam("InnerX") && HasParam("InnerY")) DrawInnerPicture(record);
    if (HasParam("Text") && HasParam("TextX") && HasParam("TextY")) DrawTextLine(record);
}

void ImageMove::DrawInnerPicture(const engine::Layer& record) const {
    // Drawing goes into the layer only; without a surface there is nothing to draw on.
    if (record.screen == -1 || media::SetRenderTarget(record.screen) != 0) return;
    const std::string& name = GetParam("ImgName");
    const int x = GetNumber("InnerX");
    const int y = GetNumber("InnerY");
    // The prefix alone decides, so a picture whose name begins with "save" is read as a slot and
    // never looked up as an image.
    if (StartsWith(name, "save")) {
        const flow::SaveSlotSummary summary = SlotSummary(name);
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        if (summary.thumbnail != -1) {
            media::DrawImage(x, y, summary.thumbnail, 1);
            media::DeleteHandle(summary.thumbnail);
        }
    } else {
        // Unlike the thumbnail, this handle is not deleted after drawing; Image gets its pictures
        // from the same call and does not delete them either.
        const int picture = ImageHandleFor(LoadedGame(), name);
        if (picture != -1) {
            media::SetBlendMode(media::BlendMode::Alpha, 255);
            media::DrawImage(x, y, picture, 1);
        }
    }
    // Later drawing would otherwise land in this layer's surface.
    media::SetRenderTarget(media::kBackBuffer);
}

void ImageMove::DrawTextLine(const engine::Layer& record) const {
    // Thickness and edge count only when both font and size are given; otherwise the message font
    // is used as it is.
    int font = engine::MessageWindow().MessageFont;
    if (HasParam("TextFont") && HasParam("TextSize")) {
        font = LayerFont({GetParam("TextFont"), GetParam("TextSize"),
                          HasParam("TextThick") ? &GetParam("TextThick") : nullptr,
                          HasParam("TextEdge") ? &GetParam("TextEdge") : nullptr});
    }
    const std::string& text = GetParam("Text");
    unsigned colour = kDefaultTextColour;
    if (HasParam("TextColor")) {
        // Only the low 24 bits are kept: "1102030" becomes 0x102030.
        colour = static_cast<unsigned>(platform::ParseHex(GetParam("TextColor"))) & 0xFFFFFFu;
    }
    // Skip mode overrides "TextColor" too. The colour is settled when the text is drawn, so a
    // later change of mode does not recolour it.
    if (text == engine::texts::kSkipText && engine::State().SkipMode) colour = kSkipTextColour;
    if (record.screen == -1 || media::SetRenderTarget(record.screen) != 0) return;

    // Centring measures the line that is drawn first (the date of a slot).
    auto place = [&](const std::string& line, int* x, int* y) {
        *x = ParamIs("TextX", kCentre)
                 ? CenteredStart(record.width, media::GetTextWidth(line.c_str(), font))
                 : GetNumber("TextX");
        *y = ParamIs("TextY", kCentre) ? CenteredStart(record.height, media::GetFontSize(font))
                                       : GetNumber("TextY");
    };
    int x = 0;
    int y = 0;
    if (StartsWith(text, "save")) {
        const flow::SaveSlotSummary summary = SlotSummary(text);
        // Only the texts are needed here, but the summary still hands over a thumbnail that has to
        // be released.
        if (summary.thumbnail != -1) media::DeleteHandle(summary.thumbnail);
        // The date's x also serves the message below it. In a layer 300 wide with x at 180, each
        // line gets 120 to fit into.
        place(summary.date, &x, &y);
        // A slot's texts are whatever the player last read: each is shortened
        // with "…" to end inside the layer instead of being cut off at its edge.
        const int room = Saturate(static_cast<std::int64_t>(record.width) - x);
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        media::DrawText(x, y, FitTextToWidth(summary.date, room, font).c_str(), colour, font, 0);
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        media::DrawText(x, Saturate(static_cast<std::int64_t>(y) + kSlotMessageOffset),
                        FitTextToWidth(summary.lastMessage, room, font).c_str(), colour, font, 0);
    } else {
        const engine::Settings& settings = engine::CurrentSettings();
        std::string line = text;
        // These prefixes stand for the current setting, read at the moment of drawing; other text
        // is drawn literally.
        if (StartsWith(text, "sevolume")) {
            line = platform::FormatInt(settings.SEVolume);
        } else if (StartsWith(text, "bgmvolume")) {
            line = platform::FormatInt(settings.BGMVolume);
        } else if (StartsWith(text, "meswait")) {
            line = platform::FormatInt(settings.MesWait);
        }
        // Placed after the replacement, so centring measures the number and not the keyword.
        place(line, &x, &y);
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        media::DrawText(x, y, line.c_str(), colour, font, 0);
    }
    media::SetRenderTarget(media::kBackBuffer);
}

void ImageMove::RebuildLayers(engine::Sequence& sequence) {
    for (engine::Layer& record : current_) {
        // A layer hidden or cleared since is not brought back.
        auto shown = sequence.layers.find(record.key);
        if (shown == sequence.layers.end() || !shown->second.Visible()) continue;
        // Render targets keep their handles through a device loss; only one
        // that is gone gets a new one.
        if (!PaintLayerPicture(record.screen, record.image, record.width, record.height)) {
            // If no target of the recorded size can be made, the record is read again from the
            // sequence's layer and tried once more with the size found there.
            record.screen = media::MakeRenderTarget(record.width, record.height, 1);
            if (record.screen == -1) {
                engine::ReadLayer(sequence.layers, record);
                record.screen = media::MakeRenderTarget(record.width, record.height, 1);
            }
            PaintLayerPicture(record.screen, record.image, record.width, record.height);
        }
        // Must come before Begin, which empties current_.
        engine::PutLayer(sequence.layers, record);
    }
    Begin(true);
    // Set after Begin, which clears the flag. The counter is back at 0 as well, so the replay
    // takes the full frame count again from where the layers now stand.
    replaying_ = true;
    // A move that is the current event runs as such; listing it too would
    // run it twice a frame.
    if (sequence.CurrentEvent() != this && !sequence.IsResidentListed(this)) {
        sequence.resident.push_back(this);
    }
}

}  // namespace sorivane::events
