// F12: the frame on screen as a PNG in screenshots/ beside the game.
#pragma once

#include <string>

struct SDL_Surface;

namespace sorivane::media::detail {

// Writes the back buffer, as just presented, when F12 asked for it since the
// last call; FlipScreen calls it once a frame. A failure is reported on
// standard error and nothing else happens.
void TakeWantedScreenshot();

// The file name for a shot taken at that local time; number counts the
// names already taken in that second: "2026-12-14_07-31-05.png" for 1, then
// "2026-12-14_07-31-05-2.png", ...
std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second,
                           int number);

// The system's side (screenshot_file.cpp, screenshot_file_windows.cpp):
// makes the folder when it is missing, writes the surface as a PNG under a
// hidden name and then gives it the first free dated name, so whoever looks
// into the folder sees whole pictures only and no shot replaces another.
// What fails is said on standard error.
void StoreScreenshot(SDL_Surface* surface, const std::string& folder);

}  // namespace sorivane::media::detail
