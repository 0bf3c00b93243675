// The scrambling of the player's small data files (global flags, read
// marks), written out here byte by byte so that tests state the bytes a
// file must hold without the code under test: every byte XOR 0x07.
#pragma once

#include <string>

namespace sorivane::testing {

inline std::string Xor(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x07);
    return out;
}

}  // namespace sorivane::testing
