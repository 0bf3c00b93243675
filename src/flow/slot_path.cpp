#include "flow/slot_path.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::flow {

namespace {

// The longest file name Linux file systems hold, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::string_view kSlotExtension = ".dat";

bool IsSjisTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

}  // namespace

bool IsPlainSlotName(std::string_view slot) {
    if (slot.empty() || slot.find("..") != std::string_view::npos) return false;
    for (std::size_t i = 0; i < slot.size(); ++i) {
        const auto byte = static_cast<unsigned char>(slot[i]);
        if (platform::IsSjisLeadByte(byte)) {
            if (i + 1 >= slot.size() || !IsSjisTrailByte(static_cast<unsigned char>(slot[i + 1]))) return false;
            ++i;
            continue;
        }
        const bool printableAscii = byte >= 0x20 && byte < 0x7F;
        const bool halfWidthKana = byte >= 0xA1 && byte <= 0xDF;
        if (!(printableAscii || halfWidthKana) || byte == '/' || byte == '\\') return false;
    }
    // The conversion turns what it cannot convert into '?': a name gaining
    // '?' holds a double-byte code that is not a character.
    const std::string native = platform::SjisToUtf8(slot);
    if (std::count(native.begin(), native.end(), '?') != std::count(slot.begin(), slot.end(), '?')) return false;
    return native.size() + kSlotExtension.size() <= kMaxFileNameBytes;
}

std::optional<std::string> SlotPath(std::string_view slot) {
    if (!IsPlainSlotName(slot)) return std::nullopt;
    return platform::JoinPath(platform::SaveDir(), std::string(slot) + std::string(kSlotExtension));
}

}  // namespace sorivane::flow
