#include "media/detail/heap_trim.h"

#include <malloc.h>

namespace sorivane::media::detail {

// glibc keeps freed pixel buffers for reuse; trimming hands them back.
void ReturnFreedHeapMemory() { malloc_trim(0); }

}  // namespace sorivane::media::detail
