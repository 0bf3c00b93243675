// The arithmetic of the Var event on 32-bit values.
#pragma once

#include <string>

namespace sorivane::vars {

// The new value of a variable holding cur after operation with operand op:
// "EQU", "ADD", "SUB", "MUL", "DIV", "MOD", "OR", "AND", "XOR", "REVERS".
// Sums, differences and products wrap around modulo 2^32. Division and
// remainder by 0, and of -2147483648 by -1, leave cur as it is; so does any
// other operation name.
int ApplyOperation(const std::string& operation, int cur, int op);

// What "RAND" stands for: a fresh draw from -60000 to 60000 inclusive.
int DrawRandomValue();

}  // namespace sorivane::vars
