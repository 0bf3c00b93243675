#include "platform/numbers.h"

#include <climits>
#include <cstdio>
#include <cstddef>

namespace sorivane::platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Skips leading blanks and reads an optional sign; returns the position of
// the first byte after them.
std::size_t ReadSign(std::string_view text, bool* negative) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    *negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        *negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

int ParseInt(std::string_view text) {
    bool negative = false;
    std::size_t i = ReadSign(text, &negative);
    // Accumulate the magnitude up to one past INT_MAX so INT_MIN stays exact.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

long long ParseHex(std::string_view text) {
    bool negative = false;
    std::size_t i = ReadSign(text, &negative);
    // "0x" counts as a prefix only when a hex digit follows, as strtol reads it.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        HexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    const long long limit = 0xFFFFFFFFLL;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) break;
        magnitude = magnitude * 16 + digit;
        if (magnitude > limit) magnitude = limit;
    }
    return negative ? -magnitude : magnitude;
}

std::string FormatInt(std::int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
}

std::string FormatHex08(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%#08X", static_cast<unsigned>(value));
    return buffer;
}

}  // namespace sorivane::platform
