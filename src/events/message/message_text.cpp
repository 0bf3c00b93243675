/*
 * Cuts a source text at its first LF into speaker and body, and measures characters by looking at
 * a byte and the one after it.
 */
#include "events/message/message_text.h"

#include "engine/texts.h"

namespace sorivane::events {

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// LF lies below 0x40, so a stray lead byte before a line break counts alone and the break
// survives.
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC; }

}  // namespace

SpeakerSplit SplitSpeaker(std::string_view source) {
    const std::size_t lineEnd = source.find('\n');
    SpeakerSplit split;
    std::string_view speaker = source.substr(0, lineEnd);
    if (speaker == engine::texts::kSpeakerEnd) {
        speaker = {};
    } else {
        // The two bytes of "：" go, whatever they are.
        speaker.remove_suffix(speaker.size() < 2 ? speaker.size() : 2);
    }
    split.speaker = std::string(speaker);
    // The LF stays in the body: "AB：", LF, "Hi" gives the speaker "AB" and a body of three bytes.
    if (lineEnd != std::string_view::npos) split.body = std::string(source.substr(lineEnd));
    return split;
}

int CharLength(std::string_view text, std::size_t p) {
    if (p + 1 >= text.size()) return 1;
    const auto a = static_cast<unsigned char>(text[p]);
    const auto b = static_cast<unsigned char>(text[p + 1]);
    return IsLeadByte(a) && IsTrailByte(b) ? 2 : 1;
}

}  // namespace sorivane::events
