// What the player could not write or load. Each trouble is said at once on
// standard error, with the file and the reason, and kept until the
// application takes it to show the player a notice. Called on the main
// thread by the code that writes saves, settings, global variables and read
// marks, and by loads.
#pragma once

#include <string>
#include <vector>

namespace sorivane::platform {

struct FileTrouble {
    std::string sjisPath;
    int error = 0;         // errno of a failed write; 0 for a load
    bool loading = false;  // a slot that could not be loaded
};

// Whether a failure that goes on is said again each time.
enum class Repeat {
    kEveryTime,     // a save or an option the player asked for just now
    kUntilWritten,  // a file written in the background: once, until it is written again
};

void ReportWriteFailure(const std::string& sjisPath, int error, Repeat repeat);
// The file was written: a later failure of it is said again.
void ReportWritten(const std::string& sjisPath);
// A slot file that exists but is not loaded; why is English, for stderr.
void ReportLoadFailure(const std::string& sjisPath, const char* why);

// The troubles since the last call, oldest first (the frame loop shows them).
std::vector<FileTrouble> TakeFileTroubles();
// A fresh process (ResetState).
void ForgetFileTroubles();

}  // namespace sorivane::platform
