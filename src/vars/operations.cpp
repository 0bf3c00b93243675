/*
 * Computes new variable values without touching any variable; the caller fetches the operands and
 * stores the result.
 */
#include "vars/operations.h"

#include <climits>
#include <cstdint>

#include "media/debug.h"

namespace sorivane::vars {

namespace {

// Signed overflow is undefined in C++, so sums, differences and products are computed unsigned:
// 2147483647 ADD 1 gives -2147483648.
int Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }

// Division that the hardware cannot do keeps the old value.
bool Divisible(int cur, int op) { return op != 0 && !(cur == INT_MIN && op == -1); }

}  // namespace

int ApplyOperation(const std::string& operation, int cur, int op) {
    if (operation == "EQU") return op;
    if (operation == "ADD") return Wrap(Bits(cur) + Bits(op));
    if (operation == "SUB") return Wrap(Bits(cur) - Bits(op));
    if (operation == "MUL") return Wrap(Bits(cur) * Bits(op));
    // Division truncates toward zero: -7 DIV 2 is -3, and -7 MOD 2 is -1.
    if (operation == "DIV") return Divisible(cur, op) ? cur / op : cur;
    if (operation == "MOD") return Divisible(cur, op) ? cur % op : cur;
    if (operation == "OR") return cur | op;
    if (operation == "AND") return cur & op;
    if (operation == "XOR") return cur ^ op;
    // The old value plays no part here: operand 5 gives -6.
    if (operation == "REVERS") return ~op;
    return cur;
}

int DrawRandomValue() {
    constexpr int kSpread = 60000;
    return media::Random(2 * kSpread) - kSpread;
}

}  // namespace sorivane::vars
