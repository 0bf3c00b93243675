// The engine's process-wide flow state, kept in one place so that tests can
// reset it: the block and call stack, the flow flag, auto-skip, the quit
// request, the music last started, the surfaces a loaded game re-created and
// the script variables.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace sorivane::engine {

class IEvent;

struct EngineState {
    // Open branch and loop blocks and pending calls; the front is the newest.
    std::deque<IEvent*> EventStack;
    // False inside a branch arm or loop that is not taken.
    bool FlowActive = true;
    // Auto-skip: read messages are passed, and no event sees the mouse.
    bool SkipMode = false;
    // Nonzero: the main loop ends at the start of the next frame.
    int QuitRequested = 0;
    // The music handle the runner last started; its volume follows the setting.
    int CurrentBgm = -1;
    // Layers a loaded game re-created; redrawn after the device was lost.
    std::vector<Layer> RestoreScreens;
    // Local variables of the play-through: name -> decimal text.
    std::map<std::string, std::string> LocalVars;
    // Global variables met this run: name -> decimal text. savedata\system.dat
    // keeps them across runs; a name not held here is read from there.
    std::map<std::string, std::string> GlobalVars;
};

EngineState& State();
void ResetState();

}  // namespace sorivane::engine
