// The life of the player process: start-up, the frame loop and teardown.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/options.h"

namespace sorivane::app {

class AuthorMode;

// The process, called by main: reads the command line (the arguments after
// the program's name, in UTF-8; see options.h), then plays. Returns the exit
// code: 0 after a normal end or --help/--version, 2 for a command line or
// start place that cannot be used (before any window opens), and PlayGame's
// codes otherwise.
int PlayerMain(const std::vector<std::string>& arguments);

// Runs the game (beside the executable, or in --game's folder) until the
// window is closed or the game asks to quit. Returns the process exit code:
// 0 after a normal end, -1 when the media layer cannot start or the project
// cannot be loaded (the reason is printed on standard error).
int PlayGame(const PlayerOptions& options = {});

// The start-up alone: media layer, settings, System with the loaded project
// (at start, when given, instead of the title), Mouse, message font. 0 when
// the game is ready to run frames, else the exit code (-1), with everything
// started so far torn down again.
int StartPlayer(const StartPlace* start = nullptr);
// Releases everything StartPlayer made.
void StopPlayer();

// One iteration of the frame loop: one engine frame, presented. While
// auto-skip runs, further engine frames follow it, unshown, until the skip
// ends or skipBudget has passed since the iteration began; the last one is
// presented. False when the loop must end: the window was closed, the screen
// could not be cleared, or the game asked to quit.
// In author mode, author draws over each presented frame.
bool RunFrame();
bool RunFrame(std::chrono::microseconds skipBudget, AuthorMode* author = nullptr);

// Of the 16.7 ms of a 60 Hz frame, what a skip may fill with engine frames;
// the rest is left for presenting and the window.
constexpr std::chrono::microseconds kSkipFrameBudget{14000};

}  // namespace sorivane::app
