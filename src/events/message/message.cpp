/*
 * Takes one message from its source text to the point where the sequence may go on. Begin splits
 * the text and restarts the reveal, HandleInput notes a press in clicked, and RunText uses that
 * press up, moves revealed towards bodyLength, draws the window and answers kNext when the message
 * is done. revealed and bodyLength count bytes, while the auto-advance delay goes by characters_.
 * The count of frames a full text has stood is kept in engine::State(). Begin has to come before
 * RunText, since it sets the text and makes the read mark be looked up again.
 */
#include "events/message/message.h"

#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/mouse.h"
#include "engine/quiet_frame.h"
#include "engine/sequence.h"
#include "engine/settings.h"
#include "events/message/message_drawing.h"
#include "events/message/message_text.h"
#include "events/message/read_record.h"
#include "events/message/text_painter.h"
#include "events/message/window_commands.h"
#include "media/screen.h"
#include "media/text.h"

namespace sorivane::events {

Message::Message(engine::Game* game, int originX_, int originY_, int pitch_)
    : Event(game),
      originX(originX_), originY(originY_), pitch(pitch_), painter_(&MediaTextPainter()) {
    // The backlog reads the size back as the size of its own text.
    media::SetDefaultFontSize(pitch_);
}

void Message::SetTextPainter(TextPainter* painter) {
    painter_ = painter != nullptr ? painter : &MediaTextPainter();
}

void Message::Begin(bool /*restoring*/) {
    ParseParams(Source());
    // The same object begins message after message, so the rectangle of the last one has to go
    // first.
    MutableHitRects().clear();
    MutableHitRects().push_back({0, 0, media::kScreenWidth, media::kScreenHeight});
    clicked = false;
    if (HasWindowCommand(*this)) return;

    SplitSpeaker(Source());
    readRecordPath = ReadRecordPath();
    marks_.Forget();
    if (engine::Game* game = LoadedGame()) {
        // A text the backlog already holds is not added again, so beginning the same message twice
        // leaves one entry.
        if (!game->BacklogContains(Source())) game->AddBacklog(Source());
    }
}

void Message::SplitSpeaker(const std::string& text) {
    events::SpeakerSplit split = events::SplitSpeaker(text);
    speaker = std::move(split.speaker);
    body = std::move(split.body);
    bodyLength = static_cast<int>(body.size());
    revealed = 0;
    characters_ = 0;
    // Steps by whole characters, so a trail byte is not counted on its own: an LF and three
    // two-byte characters give bodyLength 7 but characters_ 3.
    for (std::size_t p = 0; p < body.size(); p += static_cast<std::size_t>(CharLength(body, p))) {
        if (body[p] != '\n') ++characters_;
    }
    engine::State().autoAdvance.shownFrames = 0;
}

engine::InputReport Message::HandleInput(engine::IEvent** taken, engine::Project&, engine::SequenceSet&,
                                         engine::Sequence&) {
    // Cleared before the early returns, so an old press cannot linger when another event has taken
    // the mouse.
    clicked = false;
    if (taken == nullptr || *taken != nullptr) return engine::kNoInput;
    const engine::Mouse* mouse = engine::Mouse::Instance();
    if (mouse == nullptr || mouse->leftCount != 1) return engine::kNoInput;
    for (const engine::HitRect& rect : HitRects()) {
        if (rect.Contains(mouse->leftPressX, mouse->leftPressY)) {
            clicked = true;
            *taken = this;
            return engine::kLeftPress;
        }
    }
    return engine::kNoInput;
}

engine::ActionCode Message::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kStay; }
                                
void Message::RevealStep() {
    const int wait = engine::CurrentSettings().MesWait;
    if (wait == 0) {
        revealed = bodyLength;
        return;
    }
    if (revealed >= bodyLength) return;
    // With MesWait 2 the counter passes it on the third call, so a character appears every MesWait
    // + 1 frames.
    if (++revealCounter > wait) {
        if (revealed + 1 < bodyLength) {
            revealed += CharLength(body, static_cast<std::size_t>(revealed));
        } else {
            revealed = bodyLength;
        }
        revealCounter = 0;
    }
}

bool Message::AdvancesByItself() {
    engine::AutoAdvance& autoAdvance = engine::State().autoAdvance;
    if (!autoAdvance.on || revealed < bodyLength) {
        autoAdvance.shownFrames = 0;
        return false;
    }
    if (++autoAdvance.shownFrames < engine::AutoAdvanceDelay(characters_)) return false;
    autoAdvance.shownFrames = 0;
    return true;
}

// AdvancesByItself has already counted this frame. With a delay of 10 and shownFrames at 1, 8
// frames may be slept through; CountSleptFrames brings the count to 9, and the next
// AdvancesByItself reaches 10 and finishes the message.
void Message::WaitQuietly() {
    const engine::AutoAdvance& autoAdvance = engine::State().autoAdvance;
    if (!autoAdvance.on) {
        engine::StayQuiet();
        return;
    }
    // The frames before the one in which it goes on only count.
    engine::StayQuietFor(engine::AutoAdvanceDelay(characters_) - autoAdvance.shownFrames - 1, *this);
}

void Message::CountSleptFrames(int frames) { engine::State().autoAdvance.shownFrames += frames; }

engine::ActionCode Message::RunText(const engine::IEvent& handle, engine::Sequence& sequence) {
    engine::ActionCode result = engine::kStay;

    const int index = handle.Index();
    if (readRecordPath.empty()) readRecordPath = ReadRecordPath();
    const int mark = marks_.Mark(readRecordPath, handle.ChapterName(), handle.SequenceName());
    // With the mark at 7, message 9 raises it to 9, and message 5 is passed while skipping. An
    // equal index does neither: from its second frame on, a new message equals the mark it has
    // just raised, and must not count as read before.
    if (index > mark) {
        marks_.Raise(readRecordPath, handle.ChapterName(), handle.SequenceName(), index);
    } else if (index != mark && engine::Skipping()) {
        revealed = bodyLength;
        result = engine::kNext;
    }

    // The click is taken before the reveal step: a click in the frame of the
    // last step only completes the text.
    if (clicked) {
        clicked = false;
        if (revealed == bodyLength) {
            result = engine::kNext;
        } else {
            revealed = bodyLength;
        }
    }

    // Nothing drawn depends on the order of the reveal and the plate, so
    // both surfaces are drawn after the reveal, each in one pass: every
    // switch of render target costs a flush.
    RevealStep();
    if (result == engine::kStay && AdvancesByItself()) result = engine::kNext;
    // Drawn for kNext too: every way to finish has revealed at bodyLength by now, so the last
    // frame shows the whole text.
    DrawMessageWindow(speaker, body, revealed, TextGrid{originX, originY, pitch}, sequence.layers,
                      *painter_);
    // All shown, it waits for the click alone (and the skip with it).
    if (result == engine::kStay && revealed == bodyLength) {
        WaitQuietly();
        if (engine::Skipping()) engine::StopTheSkip();
    }
    return result;
}

}  // namespace sorivane::events
