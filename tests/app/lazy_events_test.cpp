// The loader makes a sequence's events from their records only when the
// sequence is first used. A game whose sequences are first entered by an
// import, a call, a return, a jump, a button and a load must play frame by
// frame exactly as it does with every event made at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/project.h"
#include "media/image.h"
#include "media/screen.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::app {
namespace {

using testing::ProjectText;
using testing::SequenceText;
using testing::Sjis;

// Where the button's picture lies; the pointer rests on it throughout.
constexpr int kButtonX = 300;
constexpr int kButtonY = 300;
// Counted from 1 over the frames that begin in the jump's sequence, so the press comes on the
// twentieth of them.
constexpr int kPressFrameInJump = 20;
// Play records two starts, so it returns 180 lines: 0 to 89 are the first start, 90 to 179 the
// second. The whole route, button press included, has to fit into the first 90.
constexpr int kFramesPerStart = 90;

// The text of one event. It ends in a newline, as SetVar's does, so that events can simply be
// joined with +.
std::string Img(int layer, const std::string& picture, int x, int y) {
    return "<<IMG>>\nImgNum:" + std::to_string(layer) + "\nImgName:" + picture + "\nX:" + std::to_string(x) +
           "\nY:" + std::to_string(y) + "\nSHOW:SHOW\n";
}

// EQU sets a value and hides a repeat, while ADD shows one: the import adds 5, so running it twice
// would leave imported=10 where the test wants 5.
std::string SetVar(const std::string& name, const std::string& operation, int value) {
    return "<<VAR>>\nVarName:" + name + "\nOperation:" + operation + "\nKind:CONST\nValue:" + std::to_string(value) +
           "\n";
}

// Serves as a role of the button that has no effect.
const std::string kWaitZero = "<<WAIT>>\nWaitTime:0\n";
// Parks the script, so that a sequence stays current until a button or the end of the run.
const std::string kWaitForever = "<<WAIT>>\nWaitTime:INFINITY\n";

// Builds one game that enters its sequences in each of the ways under test, plays it and turns
// every frame into a line of text. Two runs can then be compared line by line.
class LazyEventsTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        // Each picture has its own colour, so the pixels sampled in Describe tell which one was
        // drawn.
        game.Write("resource/img.mxf", testing::PackBytes({{"a.bmp", testing::MakeBmp(40, 30, 0xFFFF0000)},
                                                           {"b.bmp", testing::MakeBmp(40, 30, 0xFF00FF00)},
                                                           {"c.bmp", testing::MakeBmp(200, 150, 0xFF0000FF)},
                                                           {"d.bmp", testing::MakeBmp(100, 40, 0xFFFFFF00)}}));
        game.WriteText("chapter/project.psf",
                       ProjectText("Demo", {"Demo", "-タイトル", "-部品", "-呼ぶ", "-飛ぶ", "-ボタン"}));
        game.WriteText("chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n"));
        game.WriteText("chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面"}, "<<WAIT>>\n"));
        // A saved game is loaded at once; otherwise an import, a call that
        // returns, and a jump into the middle of a sequence.
        game.WriteText("chapter/タイトル/タイトル画面.seq",
                       SequenceText("", {},
                                    "<<BRANCH>>\n■:BRANCHSTART\nVarName:save1\n<<BRANCH>>\n□:TRUE\n"
                                    "<<CLOAD>>\nTarget:save1\n<<BRANCH>>\n◆:BRANCHEND\n" +
                                        SetVar("step", "EQU", 1) +
                                        "<<IMPORT>>\nChapterName:部品\nSequenceName:共通\n" +
                                        SetVar("step", "EQU", 2) +
                                        "<<MOVE>>\nToChapterName:呼ぶ\nToSequenceName:呼ぶ\nToScCounter:0\n" +
                                        SetVar("step", "EQU", 3) +
                                        "<<MOVE>>\nToChapterName:飛ぶ\nToSequenceName:飛ぶ\nToScCounter:1\n"
                                        "Mode:JUMP\n"));
        game.WriteText("chapter/部品/部品.seq", SequenceText("", {"共通"}, kWaitForever));
        // The import runs within the title's sequence. Its ADD makes imported 5, which is greater
        // than 3, so the TRUE side sets branch to 1; a wrong turn would leave 2.
        game.WriteText("chapter/部品/共通.seq",
                       SequenceText("", {},
                                    Img(1, "a.bmp", 10, 10) + SetVar("imported", "ADD", 5) +
                                        "<<BRANCH>>\n■:BRANCHSTART\nVarName:imported\nTerm:GREATER\nKind:CONST\n"
                                        "Value:3\n<<BRANCH>>\n□:TRUE\n" +
                                        SetVar("branch", "EQU", 1) + "<<BRANCH>>\n□:FALSE\n" +
                                        SetVar("branch", "EQU", 2) + "<<BRANCH>>\n◆:BRANCHEND\n"));
        // The wait of 2 keeps the called sequence current long enough to be seen in the recorded
        // frames, before BACKREFERENCE:1 returns to the caller.
        game.WriteText("chapter/呼ぶ/呼ぶ.seq",
                       SequenceText("", {},
                                    Img(2, "b.bmp", 100, 10) + SetVar("called", "ADD", 1) +
                                        "<<WAIT>>\nWaitTime:2\n<<MOVE>>\nBACKREFERENCE:1\n"));
        // The jump enters at index 1, the picture, so the event that sets "skipped" at index 0
        // must never run.
        game.WriteText("chapter/飛ぶ/飛ぶ.seq",
                       SequenceText("", {"保存"},
                                    SetVar("skipped", "EQU", 1) + Img(0, "c.bmp", 0, 0) +
                                        "<<BUTTON>>\nSequenceName:押す\n" + kWaitForever));
        // The events on both sides of SAVE show where a load resumes. Starting the sequence over
        // would make saved 2; the picture on layer 3 and "after" come later than the save, so the
        // second start has to run them itself.
        game.WriteText("chapter/飛ぶ/保存.seq",
                       SequenceText("", {},
                                    SetVar("saved", "ADD", 1) + "<<SAVE>>\nTarget:save1\n" +
                                        Img(3, "b.bmp", 200, 10) + SetVar("after", "ADD", 1) + kWaitForever));
        game.WriteText("chapter/ボタン/ボタン.seq", SequenceText("", {"押す"}, kWaitForever));
        // Ten roles: the picture, effects that do nothing, and the action.
        std::string roles = Img(10, "d.bmp", kButtonX, kButtonY);
        // The picture is the first role and these six waits are the second to seventh, which makes
        // the MOVE the eighth; two more waits complete the ten. Adding or dropping one would shift
        // the MOVE into another role.
        for (int role = 2; role <= 7; ++role) roles += kWaitZero;
        roles += "<<MOVE>>\nToChapterName:飛ぶ\nToSequenceName:保存\nToScCounter:0\nMode:JUMP\n";
        roles += kWaitZero + kWaitZero;
        game.WriteText("chapter/ボタン/押す.seq", SequenceText("", {}, roles));
    }

    // What a script can see after one frame, in one line.
    static std::string Describe(System& system) {
        engine::Sequence* sequence = system.project.CurrentSequence();
        std::string line = system.project.CurrentChapterName() + "/" + (sequence ? sequence->name : "-");
        if (sequence == nullptr) return line;
        // The "#" ends the place and starts the details; Places cuts the line there.
        line += "#" + std::to_string(sequence->ScCounter) + " vars";
        for (const auto& [name, value] : engine::State().LocalVars) line += " " + name + "=" + value;
        line += " layers";
        for (const auto& [key, layer] : sequence->layers) {
            if (!layer.Visible()) continue;
            line += " " + std::to_string(key) + "@" + std::to_string(layer.x) + "," + std::to_string(layer.y) + "," +
                    std::to_string(layer.alpha);
        }
        line += " stack";
        for (const engine::IEvent* entry : engine::State().EventStack) {
            line += " " + entry->ChapterName() + "/" + entry->SequenceName() + "#" + std::to_string(entry->Index());
        }
        line += " resident " + std::to_string(sequence->resident.size());
        line += " backlog " + std::to_string(system.backlog.size());
        line += " flow " + std::to_string(engine::State().FlowActive);
        // One point inside each picture where it is shown: layers 1, 2 and 3, the background and
        // the button. For example, a.bmp at 10,10 is 40 by 30 and covers 15,15.
        for (const auto& [x, y] : {std::pair{15, 15}, {105, 15}, {205, 15}, {5, 100}, {kButtonX + 5, kButtonY + 5}}) {
            line += " " + std::to_string(testing::PixelAt(media::kBackBuffer, x, y));
        }
        return line;
    }

    // Two starts of the game, the second finding the first one's save; one
    // line per frame. With madeAtStartUp every sequence's events are made
    // right after start-up, as a loader that makes them all would.
    std::vector<std::string> Play(bool madeAtStartUp) {
        // Clears saves left by an earlier Play, so that the first start finds none. This stays
        // outside the loop because the second start needs the save made by the first.
        std::filesystem::remove_all(game.Root() + "/savedata");
        std::vector<std::string> frames;
        for (int start = 0; start < 2; ++start) {
            // Nothing in memory may pass from one start to the next; only the files carry over.
            testing::ResetProcessState();
            engine::Mouse* mouse = engine::Mouse::Create();
            // This is 310,310, inside the button's picture, which covers 300 to 399 across and 300
            // to 339 down.
            mouse->x = kButtonX + 10;
            mouse->y = kButtonY + 10;
            System* system = System::Create();
            EXPECT_TRUE(system->Init()) << system->LoadError();
            if (madeAtStartUp) {
                for (auto& [name, chapter] : system->project.chapters) {
                    // Events is called for its effect alone: it makes the events if they are not
                    // made yet.
                    for (auto& [sequenceName, sequence] : chapter->sequences.sequences) sequence->Events();
                }
            }
            int framesInJump = 0;
            for (int frame = 0; frame < kFramesPerStart; ++frame) {
                engine::Sequence* current = system->project.CurrentSequence();
                const bool inJump = current != nullptr && current->name == Sjis("飛ぶ");
                // The counter moves only on frames in the jump's sequence and equals 20 once, so
                // the button is down for a single frame. The second start goes from the title
                // straight to the loaded place and never presses.
                mouse->leftCount = inJump && ++framesInJump == kPressFrameInJump ? 1 : 0;
                mouse->leftPressX = mouse->x;
                mouse->leftPressY = mouse->y;
                media::ProcessMessages();
                // The back buffer is cleared before Frame draws and read by Describe afterwards,
                // so the sampled pixels belong to this frame alone.
                media::SetRenderTarget(media::kBackBuffer);
                media::ClearScreen();
                system->project.Frame();
                frames.push_back(std::to_string(start) + " " + Describe(*system));
            }
            System::Destroy();
            engine::Mouse::Destroy();
        }
        return frames;
    }

    // The places the frames passed through, each once in a row.
    static std::vector<std::string> Places(const std::vector<std::string>& frames) {
        std::vector<std::string> places;
        for (const std::string& frame : frames) {
            // The start's number stays in the place, so the same sequence in another start counts
            // as a new one. A line without "#", written when there is no current sequence, is kept
            // whole.
            const std::string place = frame.substr(0, frame.find('#'));
            // Only neighbours are merged: the title appears twice in the first start, before and
            // after the call.
            if (places.empty() || places.back() != place) places.push_back(place);
        }
        return places;
    }

    testing::GameFolder game;
};

// The route and the variables are checked first, since two runs that went wrong in the same way
// would still match each other.
TEST_F(LazyEventsTest, SequencesFirstEnteredInPlayBehaveAsIfMadeAtStartUp) {
    const std::vector<std::string> lazy = Play(false);
    // The script went where it was written to go.
    EXPECT_EQ(Places(lazy), (std::vector<std::string>{
                                Sjis("0 タイトル/タイトル画面"), Sjis("0 呼ぶ/呼ぶ"), Sjis("0 タイトル/タイトル画面"),
                                Sjis("0 飛ぶ/飛ぶ"), Sjis("0 飛ぶ/保存"), Sjis("1 タイトル/タイトル画面"),
                                Sjis("1 飛ぶ/保存")}));
    const std::string& played = lazy[kFramesPerStart - 1];
    EXPECT_NE(played.find(" after=1 branch=1 called=1 imported=5 saved=1 step=3 layers"), std::string::npos)
        << played;
    EXPECT_EQ(played.find("skipped"), std::string::npos) << played;  // the jump went past it
    // The last frame of the second start, which got there by loading; its variables must equal
    // those of the start that played through.
    const std::string& loaded = lazy.back();
    EXPECT_NE(loaded.find(" after=1 branch=1 called=1 imported=5 saved=1 step=3 layers"), std::string::npos)
        << loaded;

    const std::vector<std::string> eager = Play(true);
    ASSERT_EQ(lazy.size(), eager.size());
    for (std::size_t frame = 0; frame < lazy.size(); ++frame) {
        // Stops at the first frame that differs, which is the one that shows the cause.
        ASSERT_EQ(lazy[frame], eager[frame]) << "frame " << frame;
    }
}

}  // namespace
}  // namespace sorivane::app
