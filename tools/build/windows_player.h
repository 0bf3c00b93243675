// The Windows player a game folder for Windows is made with: a folder
// holding sorivane.exe and the DLLs it loads beside it, as scripts/windows.sh
// makes it (build-windows/player/) or as an earlier Windows game folder
// holds it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sorivane::tools {

struct WindowsPlayer {
    std::filesystem::path program;                 // FOLDER/sorivane.exe
    std::vector<std::filesystem::path> libraries;  // every FOLDER/*.dll, by name
};

// Called by sorivane-build's command line for --windows FOLDER. False, with
// the reason in *why, when FOLDER holds no sorivane.exe or that file is no
// 64-bit Windows program (the Linux player, a 32-bit build, a damaged copy):
// a game folder made with it would not start on the players' machines.
bool FindWindowsPlayer(const std::filesystem::path& folder, WindowsPlayer* player, std::string* why);

}  // namespace sorivane::tools
