#include "platform/scramble.h"

namespace sorivane::platform {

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
    if (result.empty()) return result;
    const unsigned char last = static_cast<unsigned char>(result.back());
    if ((last >= 0x81 && last <= 0x9F) || (last >= 0xE0 && last <= 0xEF)) {
        result.back() = static_cast<char>(last ^ ScrambleMask);
    }
    return result;
}

}  // namespace sorivane::platform
