#include "media/detail/background_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sorivane::media::detail {

namespace {
// Low enough that the main thread wins a shared core almost always, not so
// low that the look-ahead starves behind other programs the player
// competes with.
constexpr int kWorkerNice = 10;
}  // namespace

void LowerThisThreadsPriority() {
    // On Linux a nice value belongs to the thread named by its id.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current < kWorkerNice) setpriority(PRIO_PROCESS, thread, kWorkerNice);
}

}  // namespace sorivane::media::detail
