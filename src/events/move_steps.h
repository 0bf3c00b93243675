// The arithmetic of picture moves and fades, one step at a time. Every step
// is computed from the start record, not from the previous step, so rounding
// never accumulates: the share of the way is divided first and multiplied
// by the step in double precision, then truncated toward zero.
#pragma once

namespace sorivane::events {

// Position after `step` of `frames` steps from start toward target.
int StepPosition(int start, int target, int frames, int step);
// Alpha after `step` of `frames` steps of a fade up to 255 or down to 0.
int FadeInAlpha(int start, int frames, int step);
int FadeOutAlpha(int start, int frames, int step);
// Where something `size` long starts when centred in `extent`: each half is
// truncated on its own before the subtraction (400 and 101 give 150).
int CenteredStart(int extent, int size);

}  // namespace sorivane::events
