// Gives memory the heap holds free back to the system, after many pictures
// were dropped at once. Called by ReturnFreedPixelMemory.
#pragma once

namespace sorivane::media::detail {

void ReturnFreedHeapMemory();

}  // namespace sorivane::media::detail
