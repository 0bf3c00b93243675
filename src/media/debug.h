// Small services: random numbers, the one-frame debug text, message boxes.
#pragma once

namespace sorivane::media {

// 0..max inclusive.
int Random(int max);
void SeedRandom(unsigned seed);

// Appends printf-formatted Shift-JIS text to the debug text that FlipScreen
// draws at the top left; DebugClear empties it.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugClear();
// The debug text as it stands (Shift-JIS), for tests.
const char* DebugText();

// A blocking information box; skipped when there is no display.
int ShowMessageBox(const char* sjisCaption, const char* sjisText);

}  // namespace sorivane::media
