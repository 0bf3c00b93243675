// What paths.cpp needs of the operating system, and the pieces its system
// sides (paths_posix.cpp, paths_windows.cpp) share with it. Only the
// platform layer includes this.
#pragma once

#include <string>
#include <string_view>

namespace sorivane::platform::os {

// The running executable's file-system path (UTF-8, slashes); empty when
// the system does not say.
std::string ExecutablePath();
// A handle on a folder, held so that its files are still found after the
// folder is renamed or moved; -1 when it cannot be opened or the system
// has no such handles (paths then stay whole).
int OpenFolder(const std::string& native);
void CloseFolder(int folder);
// The FileLocation folder that stands for "a whole or working-folder path".
extern const int kWorkingFolder;

// The errno every file write fails with while a test asks for it; 0: none.
int& InjectedWriteError();

// .sorivane-PID-N.tmp: a temporary file's name says which process made it.
std::string TemporaryName(long long pid, unsigned number);
// The process id in a temporary file's name, or 0 when the name is not one.
long long TemporaryOwner(std::string_view name);

}  // namespace sorivane::platform::os
