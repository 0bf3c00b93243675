// The keyboard's and pad's focus over the buttons on screen. The focus is
// where the pointer is: a focus step puts the pointer on the next button, so
// the button's hover effect plays and Enter presses it exactly as with the
// mouse, and a mouse movement takes over again at once.
#pragma once

#include <vector>

#include "engine/event_param.h"

namespace sorivane::engine {
class Project;
class Sequence;
}

namespace sorivane::events {

// The click areas of the buttons of that sequence that can be pressed now
// (idle or hovered), in reading order: top to bottom, then left to right.
std::vector<engine::HitRect> FocusAreas(const engine::Sequence& sequence);

// Where the pointer goes after `steps` focus steps (negative: backward)
// from (x, y): the centre of the area that many places on from the one the
// pointer is on, wrapping round; from no area, the first step forward
// reaches the first one and the first step backward the last one. False
// when there are no areas or no steps.
bool FocusPoint(const std::vector<engine::HitRect>& areas, int x, int y, int steps, int* focusX,
                int* focusY);

// The frame loop calls this once a frame with the steps the keys and pads
// asked for, after Mouse::Update and before the events run: the pointer is
// moved onto the focused button of the project's current sequence (seen
// there from the next frame on). Nothing happens without a button on screen.
void MoveButtonFocus(engine::Project& project, int steps);

}  // namespace sorivane::events
