// What an event hands the runner together with the action code of a frame.
#pragma once

#include <vector>

#include "engine/layer.h"

namespace sorivane::engine {

// What an event's frame asks of the runner. The numbers are the ones the
// format's events were written against; an event run by another (a button's
// definition, an imported sequence) hands its code to that event, which
// answers for it.
enum ActionCode : int {
    // Not finished: a current event stays current, a resident one stays
    // resident, and both run again next frame.
    kStay = 0,
    // Finished: the sequence goes on to the next event; a resident event
    // leaves the resident list.
    kNext = 1,
    // Finished, and the sequence goes back one event; a resident event
    // leaves the resident list.
    kBack = 2,
    // Not finished, and the runner puts request.layerIn into the scene.
    kPutLayer = 3,
    // Not finished, and the runner copies the scene's layer of
    // request.layerOut's key into it.
    kReadLayer = 4,
    // Not finished, and the runner puts every layer of request.layerListIn,
    // in order.
    kPutLayers = 5,
    // Not finished, and the runner fills request.layerListOut from the scene.
    kFillLayers = 6,
    // Not finished, and the runner plays or stops request.sound.
    kApplySound = 7,
    // Not finished, and nothing more happens this frame: a resident event
    // ends the frame at once (no drawing, no sound); a current event stays
    // current and tries again next frame (a load that found nothing).
    kStopFrame = 8,
    // Not finished, and no later resident event runs this frame (a wait
    // holds the ones after it); a current event stays current.
    kStopResidents = 9,
};

// What an event's mouse handling saw this frame; a button reads its base
// picture's report to move between hover and press.
enum InputReport : int {
    kNoInput = 0,      // nothing of the mouse concerned the event
    kLeftPress = 1,    // a left press (a click) landed on it
    kRightPress = 2,   // a right press landed on it
    kPointerOver = 3,  // the pointer rests on it, no press
};

// A music or sound-effect request; handle -1 means stop.
struct SoundRequest {
    int playType = 0;
    bool isBgm = false;
    int handle = -1;
};

// The single layer and the layer list go through separate pointers so that
// each action code reads a typed record.
struct RunnerRequest {
    Layer* layerIn = nullptr;
    Layer* layerOut = nullptr;
    std::vector<Layer>* layerListIn = nullptr;
    std::vector<Layer>* layerListOut = nullptr;
    SoundRequest* sound = nullptr;
};

}  // namespace sorivane::engine
