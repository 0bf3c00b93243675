#include "media/detail/heap_trim.h"

#include <malloc.h>

namespace sorivane::media::detail {

// The C runtime's heap releases its unused blocks to Windows.
void ReturnFreedHeapMemory() { _heapmin(); }

}  // namespace sorivane::media::detail
