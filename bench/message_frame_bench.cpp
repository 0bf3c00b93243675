// One frame of a message whose 400 characters (5 lines) are all revealed, headless
// and unpaced: the read check, clearing the window and the plate back to
// their pictures, the speaker, 400 characters from the glyph cache, and
// the layers composed onto the back buffer.
#include <benchmark/benchmark.h>

#include "headless_main.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/message_window.h"
#include "engine/project.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "events/message/message.h"
#include "events/message/message_handle.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace {

using namespace sorivane;

// Lines of 80 characters, Japanese and ASCII mixed, after the speaker.
std::string MessageSource(int lines) {
    const std::string pattern = "今日はいい天気ですね、とAliceは言った。Score 12345! ";
    std::string text = "ミナ：\n";
    for (int line = 0; line < lines; ++line) {
        std::string utf8;
        int characters = 0;
        for (auto it = pattern.begin(); characters < 80; ++characters) {
            // One UTF-8 character at a time.
            const unsigned char lead = static_cast<unsigned char>(*it);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            utf8.append(it, it + length);
            it += length;
            if (it == pattern.end()) it = pattern.begin();
        }
        text += utf8 + "\n";
    }
    return platform::Utf8ToSjis(text);
}

int Picture(int width, int height) {
    const int target = media::MakeRenderTarget(width, height, 1);
    media::SetRenderTarget(target);
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);
    return target;
}

// range(0): lines of 80 characters; 0 gives the frame's cost without text.
// range(1): 1 presents the frame as the player does; 0 stops after the
// engine's frame (a one-pixel read makes the renderer finish its work).
void BM_MessageFrame(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const bool present = state.range(1) != 0;
    // The read record goes to a throw-away folder.
    char folder[] = "/tmp/sorivane-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::SetExeDirForTesting(folder);
    engine::CurrentSettings().MesWait = 0;
    engine::MessageWindowState& window = engine::MessageWindow();
    window.MessageFont = media::CreateFont(engine::texts::kMessageFontFace, engine::kMessageFontSize,
                                           engine::kMessageFontThickness, media::kFontTypeAntialias8x8,
                                           engine::kMessageFontEdge);
    window.MessageLayerRecord = {900, 0, 420, 800, 180, 255, Picture(800, 180), Picture(800, 180)};
    window.NameLayerRecord = {901, 30, 370, 200, 44, 255, Picture(200, 44), Picture(200, 44)};
    {
        // Made for no game, as the bench measures the window alone: no backlog.
        events::Message message(nullptr, 40, 0, 24);
        engine::Project project;
        project.AddChapter("c", "root", {});
        engine::Sequence& sequence = project.ChapterSequences("c").AddSequence("s", "", {});
        auto handle = std::make_unique<events::MessageHandle>(&message);
        handle->SetSource(MessageSource(lines));
        handle->SetPlace("c", "s", 1);
        sequence.AddEvent(std::move(handle));
        project.Frame();
        if (message.revealed != message.bodyLength) {
            state.SkipWithError("the text is not all revealed");
        }
        for (auto _ : state) {
            media::ClearScreen();
            project.Frame();
            if (present) {
                media::FlipScreen();
            } else {
                benchmark::DoNotOptimize(media::ReadPixels(media::kBackBuffer, 0, 0, 1, 1));
            }
        }
        state.counters["characters"] = lines * 80;
    }
    engine::ResetState();
    platform::SetExeDirForTesting("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_MessageFrame)
    ->ArgNames({"lines", "present"})
    ->ArgsProduct({{0, 5}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return sorivane::bench::RunHeadlessBenchmarks(argc, argv); }
