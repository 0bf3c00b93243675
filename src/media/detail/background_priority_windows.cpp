#include <windows.h>

#include "media/detail/background_priority.h"

namespace sorivane::media::detail {

// Below normal, as a nice value of 10 is on Linux: the main thread wins a
// shared core, and the look-ahead still runs beside other programs.
void LowerThisThreadsPriority() {
    if (GetThreadPriority(GetCurrentThread()) > THREAD_PRIORITY_BELOW_NORMAL) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    }
}

}  // namespace sorivane::media::detail
