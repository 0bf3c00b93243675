// Decoding ahead must not take the CPU from the frame being drawn: on a
// machine with as many workers as cores, a worker at the main thread's
// priority takes a third of the main thread's time while the first
// pictures are decoded.
#pragma once

namespace sorivane::media::detail {

// Lowers the calling thread's scheduling priority (a higher nice value for
// this thread alone). Called first thing by each background worker. Where
// the system refuses, the worker runs as it is.
void LowerThisThreadsPriority();

}  // namespace sorivane::media::detail
