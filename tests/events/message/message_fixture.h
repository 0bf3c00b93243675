// A headless game with the shared message window: the System (for the
// backlog), the Mouse, the message font, a throw-away game folder for
// skip.dat and setting.ini, and a one-sequence scene to place messages in.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/system.h"
#include "engine/message_window.h"
#include "engine/mouse.h"
#include "engine/texts.h"
#include "events/message/message.h"
#include "events/message/message_handle.h"
#include "events/message/text_painter.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scene.h"

namespace sorivane::events {

// Keeps what the message window would have drawn, with the render target
// it went to.
class RecordingPainter final : public TextPainter {
public:
    struct Call {
        int target;
        int x;
        int y;
        std::string text;

        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& c, std::ostream* out) {
            *out << "{target " << c.target << ", (" << c.x << ", " << c.y << "), \"" << c.text << "\"}";
        }
    };
    void Draw(int x, int y, const char* sjisText, int) override {
        calls.push_back({media::CurrentRenderTarget(), x, y, sjisText});
    }
    int Width(const char*, int) override { return width; }
    int FontSize(int) override { return size; }

    std::vector<Call> calls;
    int width = 52;
    int size = 26;
};

class MessageFixture : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        app::System* system = app::System::Create();
        mouse = engine::Mouse::Create();
        engine::MessageWindow().MessageFont =
            media::CreateFont(engine::texts::kMessageFontFace, engine::kMessageFontSize, engine::kMessageFontThickness,
                              media::kFontTypeAntialias8x8, engine::kMessageFontEdge);
        message = std::make_unique<Message>(system, 40, 0, 24);
    }

    // A message record at the end of the scene's sequence, placed as the
    // loader places it (chapter "c", sequence "s", its index).
    MessageHandle& AddMessage(testing::Scene& scene, const std::string& source) {
        auto handle = std::make_unique<MessageHandle>(message.get());
        MessageHandle* raw = handle.get();
        handle->SetSource(source);
        handle->SetPlace("c", "s", static_cast<int>(scene.sequence->Events().size()));
        scene.sequence->AddEvent(std::move(handle));
        return *raw;
    }
    // Events that only pass, up to (not including) index `until`.
    void AddFillers(testing::Scene& scene, int until) {
        while (static_cast<int>(scene.sequence->Events().size()) < until) scene.Add("filler").finalCode = engine::kNext;
    }

    // One frame as the player runs it, with the left button pressed in it
    // (a fresh press) or up.
    void Frame(testing::Scene& scene, bool press = false) {
        mouse->leftCount = press ? 1 : 0;
        if (press) {
            mouse->leftPressX = 400;
            mouse->leftPressY = 300;
        }
        scene.Frames(1);
        mouse->leftCount = 0;
    }

    // Assigns a message window and a speaker plate as the script does:
    // render targets with a transparent base picture, so whatever is lit
    // in them is text.
    void AssignWindow(bool withPlate = true) {
        const int windowBase = testing::MakePicture(800, 180, 0x00000000);
        engine::MessageWindow().MessageLayerRecord = {900, 0, 420, 800, 180, 255, windowBase,
                                              media::MakeRenderTarget(800, 180, 1)};
        if (withPlate) {
            const int plateBase = testing::MakePicture(200, 44, 0x00000000);
            engine::MessageWindow().NameLayerRecord = {901, 30, 370, 200, 44, 255, plateBase,
                                               media::MakeRenderTarget(200, 44, 1)};
        }
    }

    testing::GameFolder game;
    engine::Mouse* mouse = nullptr;
    std::unique_ptr<Message> message;
};

}  // namespace sorivane::events
