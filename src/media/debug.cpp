// The debug text drawn over one frame.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "media/debug.h"
#include "media/detail/media_state.h"

namespace sorivane::media {

namespace {
// A loop that prints every frame and never clears must not eat memory.
constexpr std::size_t kDebugTextLimit = 64 * 1024;

// The text lives in the shared media state, which DebugPrint, DebugClear and DebugText all use.
std::string& DebugBuffer() { return detail::Media().debugText; }
}  // namespace

void DebugPrint(const char* format, ...) {
    if (!format) return;
    char small[256];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass over the arguments needs its own copy,
    // closed by va_end on each way out.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string& text = DebugBuffer();
    if (length < 0 || text.size() >= kDebugTextLimit) {
        va_end(again);
        return;
    }
    // length leaves out the terminator: 255 characters fit in small, while 256 need the second
    // pass with a buffer of 257, whose terminator is then dropped.
    if (static_cast<std::size_t>(length) < sizeof small) {
        text.append(small, static_cast<std::size_t>(length));
    } else {
        std::string large(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(large.data(), large.size(), format, again);
        large.pop_back();
        text += large;
    }
    va_end(again);
    if (text.size() > kDebugTextLimit) text.resize(kDebugTextLimit);
}

void DebugClear() { DebugBuffer().clear(); }

// The pointer is into the live buffer, so a later DebugPrint or DebugClear can invalidate it.
const char* DebugText() { return DebugBuffer().c_str(); }

}  // namespace sorivane::media
