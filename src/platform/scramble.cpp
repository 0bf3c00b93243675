/*
 * XORs text with a fixed mask; names take the value path first, then may get their last byte back.
 */
#include "platform/scramble.h"

namespace sorivane::platform {

namespace {

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

}  // namespace

std::string ScrambleValue(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) ^ ScrambleMask);
    return result;
}

std::string UnscrambleValue(std::string_view text) {
    return ScrambleValue(text);
}

std::string ScrambleName(std::string_view text) {
    std::string result = ScrambleValue(text);
    // back() on an empty string is undefined, hence this early return.
    if (result.empty()) return result;
    const unsigned char written = static_cast<unsigned char>(text.back());
    const unsigned char scrambled = static_cast<unsigned char>(result.back());
    // A last 0x81 would become 0x86, so 0x81 returns; 0x80 stays 0x87 and 0x87 stays 0x80.
    if (IsLeadByte(scrambled) && IsLeadByte(written)) result.back() = static_cast<char>(written);
    return result;
}

}  // namespace sorivane::platform
