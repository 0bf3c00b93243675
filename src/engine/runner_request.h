// What an event hands the runner together with the action code of a frame.
#pragma once

#include <vector>

#include "engine/layer.h"

namespace sorivane::engine {

// What Run returns.
enum ActionCode : int {
    kStay = 0,          // the current event stays; a resident one stays resident
    kNext = 1,          // current: next event; resident: finished
    kBack = 2,          // current: previous event; resident: finished
    kPutLayer = 3,      // put request.layerIn
    kReadLayer = 4,     // copy the stored layer of request.layerOut's key into it
    kPutLayers = 5,     // put every record of request.layerListIn, in order
    kFillLayers = 6,    // FillLayers into request.layerListOut
    kApplySound = 7,    // apply request.sound
    kStopFrame = 8,     // resident: end the frame at once (no drawing, no sound)
    kStopResidents = 9, // resident: run no further resident event this frame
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
