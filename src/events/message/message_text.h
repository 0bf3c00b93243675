// How a message record's text splits into the speaker and the body, and how
// the body is walked one Shift-JIS character at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorivane::events {

struct SpeakerSplit {
    std::string speaker;  // empty for no speaker
    std::string body;     // from the LF that ends the speaker line to the end
};

// The speaker line is everything before the first LF: exactly "：" means no
// speaker, any other line loses its last two bytes (the "："). A text
// without any LF is all speaker line, and the body is empty.
SpeakerSplit SplitSpeaker(std::string_view source);

// 2 when the byte at p is a Shift-JIS lead byte followed by a valid trail
// byte, else 1. A lead byte at the very end counts as one byte.
int CharLength(std::string_view text, std::size_t p);

}  // namespace sorivane::events
