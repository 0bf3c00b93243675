/*
 * Pins the arithmetic on script variables to exact 32-bit results, case by case from one table,
 * and samples the random draw to check its range and spread.
 */
#include "vars/operations.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "media/debug.h"

namespace sorivane::vars {
namespace {

struct OperationCase {
    const char* operation;
    int cur;
    int op;
    int expected;
};

TEST(OperationsTest, EveryOperationOn32Bits) {
    // Results wrap modulo 2^32 and are read as signed: 65536 * 32768 is 2^31, which gives INT_MIN.
    // A divisor of 0 and an unknown, padded or lower-case operation keep cur. REVERS ignores cur
    // and flips the bits of op, so 5 gives -6.
    const OperationCase cases[] = {
        {"EQU", 5, 7, 7},
        {"ADD", -3, 5, 2},
        {"ADD", INT_MAX, 1, INT_MIN},
        {"ADD", INT_MAX, INT_MAX, -2},
        {"SUB", 3, 5, -2},
        {"SUB", INT_MIN, 1, INT_MAX},
        {"MUL", -7, 3, -21},
        {"MUL", 65536, 65536, 0},
        {"MUL", 65536, 32768, INT_MIN},
        {"MUL", INT_MAX, 2, -2},
        {"DIV", 7, 2, 3},
        {"DIV", -7, 2, -3},
        {"DIV", 7, 0, 7},
        {"DIV", INT_MIN, -1, INT_MIN},
        {"DIV", INT_MIN, 1, INT_MIN},
        {"MOD", -7, 2, -1},
        {"MOD", 7, -2, 1},
        {"MOD", 7, 0, 7},
        {"MOD", INT_MIN, -1, INT_MIN},
        {"OR", 12, 3, 15},
        {"AND", 12, 10, 8},
        {"XOR", 12, 10, 6},
        {"XOR", -1, 0, -1},
        {"REVERS", 99, 0, -1},
        {"REVERS", 99, 5, -6},
        {"REVERS", 0, INT_MIN, INT_MAX},
        {"add", 5, 1, 5},
        {"ADD ", 5, 1, 5},
        {"", 5, 1, 5},
        {"NOPE", -9, 1, -9},
    };
    for (const OperationCase& c : cases) {
        EXPECT_EQ(ApplyOperation(c.operation, c.cur, c.op), c.expected)
            << c.operation << " " << c.cur << " " << c.op;
    }
}

TEST(OperationsTest, RandomValuesSpanMinus60000To60000) {
    media::SeedRandom(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int value = DrawRandomValue();
        ASSERT_GE(value, -60000);
        ASSERT_LE(value, 60000);
        seen.insert(value);
    }
    // With 120001 possible values, 5000 even draws give about 4900 distinct ones, so 4000 leaves
    // room and still catches a generator that repeats itself.
    EXPECT_GT(seen.size(), 4000u);
    EXPECT_LT(*seen.begin(), -50000);
    EXPECT_GT(*seen.rbegin(), 50000);
}

}  // namespace
}  // namespace sorivane::vars
