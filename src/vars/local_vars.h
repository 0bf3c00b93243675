// The script's local variables (LocalVars in the state home): they belong
// to the play-through, go into save files and are cleared by "INIT".
#pragma once

#include <string>

namespace sorivane::vars {

// The value read as a number; 0 when the variable does not exist (it is not
// created).
int GetLocal(const std::string& name);

// The value, creating the variable with "0" when it does not exist.
int TakeLocal(const std::string& name);

// Stores the value as decimal text.
void SetLocal(const std::string& name, int value);

// Removes every local variable.
void ClearLocals();

}  // namespace sorivane::vars
