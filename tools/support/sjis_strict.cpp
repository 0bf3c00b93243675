#include "support/sjis_strict.h"

#include <iconv.h>
#include <cerrno>
#include <cstdio>

#include "platform/sjis.h"

namespace sorivane::tools {
namespace {

// Length of the UTF-8 sequence that starts with this byte, or 0 when the byte
// cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Describes the character at the start of text for an error message:
// U+XXXX with the character itself, or the raw byte when it is no UTF-8.
std::string DescribeCharacter(std::string_view text) {
    char buffer[64];
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = Utf8SequenceLength(lead);
    bool valid = length != 0 && length <= text.size();
    char32_t code = length == 1 ? lead : 0;
    if (valid && length > 1) {
        code = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
    }
    if (!valid) {
        std::snprintf(buffer, sizeof buffer, "byte 0x%02X is not valid UTF-8", lead);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "character U+%04X \"", static_cast<unsigned>(code));
    return std::string(buffer) + std::string(text.substr(0, length)) + "\" has no Shift-JIS form";
}

}  // namespace

SjisConversion Utf8ToSjisStrict(std::string_view utf8) {
    SjisConversion result;
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.problem = "this system's iconv has no CP932 conversion";
        return result;
    }
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // Every character needs at most two Shift-JIS bytes, so the output never
    // runs out; any stop is a character that cannot be converted.
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        if (error == EINVAL) {
            result.problem = "the text ends inside a UTF-8 character";
        } else {
            result.problem = DescribeCharacter(std::string_view(in, inLeft));
        }
        return result;
    }
    out.resize(out.size() - outLeft);
    result.ok = true;
    result.sjis = std::move(out);
    return result;
}

SjisConversion SjisToUtf8Strict(std::string_view sjis) {
    SjisConversion result;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.problem = "this system's iconv has no CP932 conversion";
        return result;
    }
    // A Shift-JIS character of one or two bytes is at most three in UTF-8.
    std::string out(sjis.size() * 3 + 8, '\0');
    char* in = const_cast<char*>(sjis.data());
    std::size_t inLeft = sjis.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "byte 0x%02X at %zu is neither UTF-8 nor Shift-JIS",
                      static_cast<unsigned>(static_cast<unsigned char>(*in)), sjis.size() - inLeft + 1);
        result.problem = buffer;
        return result;
    }
    out.resize(out.size() - outLeft);
    result.ok = true;
    result.sjis = std::move(out);
    return result;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8SequenceLength(lead);
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

bool SurvivesRoundTrip(std::string_view utf8, std::string_view sjis) {
    return platform::SjisToUtf8(sjis) == utf8;
}

}  // namespace sorivane::tools
