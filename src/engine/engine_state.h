// The one home of the player's process-wide state. Everything that lives
// for the whole run and is shared between events, the runner and the
// application shell is a member here, so that ResetState() — called by the
// player's teardown and by the tests — cannot forget any of it. A new piece
// of process state goes here, as a member with its initial value.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/game.h"
#include "engine/layer.h"
#include "engine/message_window.h"
#include "engine/mouse.h"
#include "engine/pending_writes.h"
#include "engine/quiet_frame.h"
#include "engine/setting_writes.h"
#include "engine/settings.h"
#include "engine/window_mode.h"

namespace sorivane::engine {

class IEvent;

struct EngineState {
    // Open branch and loop blocks and pending calls; the front is the newest.
    std::deque<IEvent*> EventStack;
    // False inside a branch arm or loop that is not taken.
    bool FlowActive = true;
    // Auto-skip: read messages are passed, and no event sees the mouse.
    bool SkipMode = false;
    // Ctrl (or a pad's shoulder) is held: skipping as auto-skip does, for
    // as long as it is held, with SkipMode left as it is (controls.h).
    bool SkipHeld = false;
    // Messages advance by themselves once read (controls.h).
    AutoAdvance autoAdvance;
    // A new window size waiting to be written to setting.ini.
    PendingWindowSize pendingWindowSize;
    // True: the main loop ends at the start of the next frame.
    bool QuitRequested = false;
    // The music handle the runner last started; its volume follows the setting.
    int CurrentBgm = -1;
    // Layers a loaded game re-created; redrawn after the device was lost.
    std::vector<Layer> RestoreScreens;
    // True while a saved game is being restored; a load started by the
    // loading screen's events then is refused instead of recursing.
    bool RestoreRunning = false;
    // True while the runner runs the resident events: an event that ends
    // the frame there ends every later frame too if it keeps doing so.
    bool ResidentPass = false;
    // Frames the runner has run so far; tells the input owner of this frame
    // from one remembered in an earlier frame.
    std::uint64_t FramesRun = 0;
    // Frames the loop slept through instead of running them; with FramesRun,
    // the frames of play so far.
    std::uint64_t FramesSlept = 0;
    // Whether the events of the frame only wait for input (quiet_frame.h).
    QuietTally quietTally;

    // The player's options as read from and written to setting.ini, and
    // the thread that writes them (made at the first write).
    Settings settings;
    std::unique_ptr<SettingWrites> settingWrites;
    // The one Mouse (null before Create) and how full-screen pixels map back.
    std::unique_ptr<Mouse> mouse;
    FullScreenMapping fullScreenMapping;
    // The loaded game (the application's System), null before start-up.
    std::unique_ptr<Game> game;
    // The message window's two layers and its font.
    MessageWindowState messageWindow;
    // Fonts of text written into layers, one per distinct look.
    std::map<std::string, int> layerFonts;
    // Local variables of the play-through: name -> decimal text.
    std::map<std::string, std::string> LocalVars;
    // Global variables met this run: name -> decimal text. savedata\system.dat
    // keeps them across runs; a name not held here is read from there.
    std::map<std::string, std::string> GlobalVars;
    // File entries set this frame, or kept because their file could not be
    // written: file path -> what waits for it.
    std::map<std::string, PendingFile> pendingWrites;
};

EngineState& State();
// Back to a fresh process: destroys the Mouse and the game (releasing its
// media handles) and forgets every other piece of state, unwritten file
// entries and reported file troubles included. The caller ends the
// media layer afterwards, never before a game that still holds handles.
void ResetState();

}  // namespace sorivane::engine
