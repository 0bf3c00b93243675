#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace sorivane::platform {

namespace {

// One iconv descriptor per direction and thread: opening CP932 loads a gconv
// module, far too slow to repeat for every path and every string drawn.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

private:
    iconv_t cd_;
};

bool IsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Length of the UTF-8 sequence at the front of text when it is well formed,
// else 1, so that one unconvertible character becomes one '?'.
std::size_t Utf8SequenceLength(std::string_view text) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Runs the whole input through cd; every sequence iconv refuses (invalid,
// unrepresentable or cut off at the end) becomes one '?'.
std::string Convert(iconv_t cd, std::string_view input, bool inputIsUtf8) {
    std::string output;
    output.reserve(input.size() * 3 / 2 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char buffer[1024];
    std::size_t pos = 0;
    while (pos < input.size()) {
        char* in = const_cast<char*>(input.data() + pos);
        std::size_t inLeft = input.size() - pos;
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        pos = input.size() - inLeft;
        if (result != static_cast<std::size_t>(-1)) continue;
        if (error == E2BIG) continue;
        // EILSEQ or EINVAL (a character cut off at the end): skip it.
        output.push_back('?');
        pos += inputIsUtf8 ? Utf8SequenceLength(input.substr(pos)) : 1;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
}

}  // namespace

bool IsSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string SjisToUtf8(std::string_view sjis) {
    if (IsAscii(sjis)) return std::string(sjis);
    thread_local Converter converter("UTF-8", "CP932");
    if (!converter.Ok()) return std::string(sjis);
    return Convert(converter.Get(), sjis, false);
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    if (!converter.Ok()) return std::string(utf8);
    return Convert(converter.Get(), utf8, true);
}

std::size_t FindLastBackslash(std::string_view sjisPath) {
    std::size_t found = std::string_view::npos;
    std::size_t i = 0;
    while (i < sjisPath.size()) {
        const unsigned char c = static_cast<unsigned char>(sjisPath[i]);
        if (IsSjisLeadByte(c) && i + 1 < sjisPath.size()) {
            i += 2;
            continue;
        }
        if (c == '\\') found = i;
        ++i;
    }
    return found;
}

}  // namespace sorivane::platform
