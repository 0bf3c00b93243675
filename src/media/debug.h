// Small services: random numbers, the one-frame debug text, message boxes.
#pragma once

namespace sorivane::media {

// 0..max inclusive.
int Random(int max);
void SeedRandom(unsigned seed);

// Appends printf-formatted Shift-JIS text to the debug text that FlipScreen
// draws at the top left; DebugClear empties it.
// MinGW's "printf" checks Microsoft's forms; the player prints with the C99
// ones (%zu) on both systems.
#if defined(__MINGW32__)
#define SORIVANE_PRINTF_LIKE(f, a) __attribute__((format(gnu_printf, f, a)))
#else
#define SORIVANE_PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))
#endif
void DebugPrint(const char* format, ...) SORIVANE_PRINTF_LIKE(1, 2);
void DebugClear();
// The debug text as it stands (Shift-JIS), for tests.
const char* DebugText();

// A blocking information box; skipped when there is no display.
int ShowMessageBox(const char* sjisCaption, const char* sjisText);

}  // namespace sorivane::media
