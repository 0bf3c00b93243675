// The player's command line in UTF-8, as every other text inside the player.
#pragma once

#include <string>
#include <vector>

namespace sorivane::platform {

// The arguments after the program's name. main calls it once, with its own
// argc and argv, before anything reads them. On Linux those are the bytes
// as typed, UTF-8 already; on Windows they are in the ANSI code page, which
// turns a folder or sequence named in Japanese (on most machines) into
// question marks, so the wide command line Windows keeps is read instead.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace sorivane::platform
