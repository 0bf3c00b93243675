// Shift-JIS conversion through glibc's iconv (code page 932).
#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "platform/sjis.h"
#include "platform/sjis_system.h"

namespace sorivane::platform {

namespace {

using os::IsAscii;
using os::Utf8SequenceLength;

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

}  // namespace sorivane::platform
