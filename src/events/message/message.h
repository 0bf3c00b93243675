// The one shared message window text: every message record hands its text
// here and lets it run. It keeps the window's text state between messages.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/quiet_frame.h"
#include "events/message/read_marks.h"

namespace sorivane::events {

class TextPainter;

class Message final : public engine::Event, public engine::FrameCounter {
public:
    // game: whose backlog the texts go into. The text's top-left inside the
    // window layer, and the cell width.
    Message(engine::Game* game, int originX, int originY, int pitch);

    // Takes the text from the source: speaker and body, the whole-screen
    // hit rectangle, the backlog entry. A window command leaves the text
    // state alone.
    void Begin(bool restoring) override;
    // A left press anywhere on the screen this frame, unless an event
    // before took the mouse: kLeftPress when the window took it.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    // Not used: only MessageHandle drives the shared message.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;

    // One frame of the text of the message `handle` (its place decides the
    // read mark): read check, click, reveal, drawing into the sequence's
    // window layers. kNext when the message is finished.
    engine::ActionCode RunText(const engine::IEvent& handle, engine::Sequence& sequence);

    // Sets speaker, body and bodyLength from the text; revealed := 0.
    void SplitSpeaker(const std::string& text);

    // Tests record the text layout instead of drawing it.
    void SetTextPainter(TextPainter* painter);

    // Frames a shown text stood while the loop slept count towards
    // auto-advance.
    void CountSleptFrames(int frames) override;

    std::string speaker;
    std::string body;
    int bodyLength = 0;
    int revealed = 0;
    // Frames since the last reveal step; carried over from one message to
    // the next.
    int revealCounter = 0;
    int originX;
    int originY;
    int pitch;
    bool clicked = false;
    std::string readRecordPath;

private:
    void RevealStep();
    // Auto-advance: once the text is fully shown and has stood long enough
    // for its length, the message finishes as a click would.
    bool AdvancesByItself();
    // All shown, the message only waits: for the click, and with
    // auto-advance on for its moment to pass.
    void WaitQuietly();

    TextPainter* painter_;
    ReadMarks marks_;
    // Characters of the body (line breaks not counted), for auto-advance.
    int characters_ = 0;
};

}  // namespace sorivane::events
