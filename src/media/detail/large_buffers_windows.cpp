#include "media/detail/large_buffers.h"

namespace sorivane::media::detail {

// Large pages on Windows need a privilege that players' accounts lack:
// SDL keeps its own allocator.
void RouteLargeSdlBuffers() {}

}  // namespace sorivane::media::detail
