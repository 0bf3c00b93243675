// The global variables: they outlive the play-through and the run. The
// changes of a frame are written together as the frame ends to
// savedata\system.dat (section "VAR", one key per name, values as "%#08X",
// all scrambled); a name this run has not met yet is read from there.
// GlobalVars in the state home caches them.
#pragma once

#include <string>

namespace sorivane::vars {

// ExeDir() + "\savedata\system.dat".
std::string GlobalVarsPath();

// The value; 0 when neither this run nor the file knows the name, or when
// the stored text is no hexadecimal number. A stored pattern above
// 0x7FFFFFFF is taken as signed, so negative values survive a restart.
int GetGlobal(const std::string& name);

// Stores the value for the run and queues it for the file; the frame's end
// writes it (engine::WritePendingEntries), creating the save folder and the
// file as needed. A write that fails is reported and kept: it goes with the
// next write, and the value holds for the run meanwhile.
void SetGlobal(const std::string& name, int value);

}  // namespace sorivane::vars
