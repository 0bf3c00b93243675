/*
 * Holds the number helpers to exact results, with tables of text and value pairs. The parsers
 * return a number even for text that holds none, so their tables dwell on signs, blanks, stray
 * characters and values out of range. The hex formatter's output is also read back through
 * ParseHex.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace sorivane::platform {
namespace {

// Reading stops at the first character that does not fit: "- 3" gives 0 because a blank follows
// the sign. Values beyond int clamp to its nearer end.
TEST(NumbersTest, ParseIntReadsLikeAtoi) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"42", 42},
        {"  \t12", 12},
        {"-5", -5},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"- 3", 0},
        {"0010", 10},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

// The magnitude clamps at 32 bits on both sides, so "1FFFFFFFF" gives 0xFFFFFFFF; long long holds
// the negative end too. "0xg" gives 0.
TEST(NumbersTest, ParseHexReadsLikeStrtolBase16) {
    struct Case {
        const char* text;
        long long expected;
    };
    const Case cases[] = {
        {"0X00001A", 26},
        {"0x1a", 26},
        {"1A", 26},
        {"00000000", 0},
        {"  -ff", -255},
        {"+0X10", 16},
        {"0x", 0},
        {"0xg", 0},
        {"zz", 0},
        {"", 0},
        {"7fzz", 127},
        {"0X7FFFFFFF", 0x7FFFFFFF},
        {"0XFFFFFFFF", 0xFFFFFFFFLL},
        {"1FFFFFFFF", 0xFFFFFFFFLL},
        {"-FFFFFFFFFFFFFFFFFFFFFFFF", -0xFFFFFFFFLL},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHex(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumbersTest, FormatIntIsPlainDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(120), "120");
    EXPECT_EQ(FormatInt(-5), "-5");
    EXPECT_EQ(FormatInt(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(FormatInt(INT64_MAX), "9223372036854775807");
}

// The width of 8 includes "0X", leaving six digits: 26 gives "0X00001A". Zero gets no prefix, and
// larger values widen the text instead of losing digits.
TEST(NumbersTest, FormatHex08CountsThePrefixInTheWidth) {
    struct Case {
        std::uint32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00000000"},
        {5, "0X000005"},
        {26, "0X00001A"},
        {255, "0X0000FF"},
        {70000, "0X011170"},
        {305419896, "0X12345678"},
        {0xFFFFFFFFu, "0XFFFFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHex08(c.value), c.expected);
        EXPECT_EQ(static_cast<std::uint32_t>(ParseHex(FormatHex08(c.value))), c.value);
    }
}

}  // namespace
}  // namespace sorivane::platform
