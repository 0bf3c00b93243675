/*
 * Proves that the escaped byte strings in texts.h say what the readable comments beside them say.
 * The test reads the header as text, splits each constant into name, literals and comment, decodes
 * the literals with a small parser, and compares the bytes with the comment converted by iconv. It
 * then compares the same bytes with the constants compiled into this program, so an error in the
 * parser cannot hide. A new constant therefore needs its comment in the header and a row in the
 * table here.
 */
#include "engine/texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <map>
#include <string>

namespace sorivane::engine::texts {
namespace {

// The constants as compiled, by name.
const std::map<std::string, std::string>& CompiledTexts() {
    // Built once and returned by reference, so the find and end calls in the test below refer to
    // the same map.
    static const std::map<std::string, std::string> texts = {
        {"kProductName", kProductName},
        {"kTitleChapter", kTitleChapter},
        {"kTitleSequence", kTitleSequence},
        {"kButtonChapter", kButtonChapter},
        {"kLoadingChapter", kLoadingChapter},
        {"kLoadingSequence", kLoadingSequence},
        {"kOptionChapter", kOptionChapter},
        {"kSpeakerEnd", kSpeakerEnd},
        {"kBlockOpen", kBlockOpen},
        {"kBlockCase", kBlockCase},
        {"kBlockClose", kBlockClose},
        {"kSkipText", kSkipText},
        {"kEllipsis", kEllipsis},
        {"kLoading", kLoading},
        {"kRestoreFailed", kRestoreFailed},
        {"kSystemExists", kSystemExists},
        {"kMouseExists", kMouseExists},
        {"kMessageFontFace", kMessageFontFace},
        {"kMessageFontFile", kMessageFontFile},
        {"kNoticeCannotWrite", kNoticeCannotWrite},
        {"kNoticeCannotLoad", kNoticeCannotLoad},
        {"kReasonDiskFull", kReasonDiskFull},
        {"kReasonReadOnly", kReasonReadOnly},
        {"kReasonTooLarge", kReasonTooLarge},
        {"kReasonWriteError", kReasonWriteError},
        {"kReasonDamaged", kReasonDamaged},
    };
    return texts;
}

// UTF-8 to code page 932 with iconv itself; "<invalid>" when it refuses.
std::string ToCodePage932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // The marker text matches no constant, so a system without this converter fails the comparison
    // instead of passing unnoticed.
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no CP932>";
    // A character takes at least one byte in UTF-8 and at most two in code page 932, so twice the
    // input length is enough. The extra 4 keep the buffer from being empty.
    std::string out(utf8.size() * 2 + 4, '\0');
    // iconv wants a non-const pointer but only reads the input through it.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) return "<invalid>";
    // outLeft counts the unused bytes. A three-byte character gets a buffer of 10; two bytes are
    // written, 8 are left, and the string shrinks to 2.
    out.resize(out.size() - outLeft);
    return out;
}

// Returns -1 for anything that is not a hex digit, which is how the parser finds the end of an
// escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of C string literals as the compiler reads them: adjacent
// literals joined, \x taking every hex digit that follows.
bool ParseLiterals(const std::string& source, std::string* bytes) {
    bytes->clear();
    std::size_t i = 0;
    while (i < source.size()) {
        // Only blanks between literals get here; those inside quotes are handled by the inner loop
        // and kept.
        if (source[i] == ' ') {
            ++i;
            continue;
        }
        if (source[i] != '"') return false;
        // The first step skips the opening quote. Reaching the end of the source before a closing
        // quote is an error.
        for (++i;; ++i) {
            if (i >= source.size()) return false;
            const char c = source[i];
            if (c == '"') {
                // Leaving by break skips the loop's own step, so the closing quote has to be
                // passed here, or it would be taken for the start of another literal.
                ++i;
                break;
            }
            if (c != '\\') {
                bytes->push_back(c);
                continue;
            }
            if (++i >= source.size()) return false;
            if (source[i] == 'x') {
                int value = 0;
                int digits = 0;
                // Looks one character ahead, so that i ends on the last digit and the loop's step
                // moves to the character after it.
                while (i + 1 < source.size() && HexValue(source[i + 1]) >= 0) {
                    value = value * 16 + HexValue(source[++i]);
                    ++digits;
                }
                // An escape without digits, or one too large for a byte, is refused: \x141 reads
                // as 321, which is above 255.
                if (digits == 0 || value > 0xFF) return false;
                bytes->push_back(static_cast<char>(value));
            } else if (source[i] == '\\' || source[i] == '"') {
                bytes->push_back(source[i]);
            } else {
                // Other escapes, such as \n, are not supported; a header line using one fails the
                // test rather than being misread.
                return false;
            }
        }
    }
    return true;
}

// One line of the header: inline constexpr char NAME[] = LITERALS;  // COMMENT
struct ConstantLine {
    std::string name;
    // Still source text, with quotes and escapes; ParseLiterals turns it into bytes.
    std::string literals;
    std::string comment;
};

bool SplitConstantLine(const std::string& line, ConstantLine* constant) {
    const std::string start = "inline constexpr char ";
    if (line.compare(0, start.size(), start) != 0) return false;
    const std::size_t nameEnd = line.find("[] = ", start.size());
    // Searched from the end of the line, so the same characters inside a literal do not cut it
    // short.
    const std::size_t literalsEnd = line.rfind(";  // ");
    if (nameEnd == std::string::npos || literalsEnd == std::string::npos || literalsEnd < nameEnd) {
        return false;
    }
    constant->name = line.substr(start.size(), nameEnd - start.size());
    // The 5 is the length of the text between name and literals, and the 6 below that of the text
    // before the comment. In a line for kA holding "x", the name ends at 24 and the literals at
    // 32, which leaves 32 - 24 - 5 = 3 characters, quotes included.
    constant->literals = line.substr(nameEnd + 5, literalsEnd - nameEnd - 5);
    constant->comment = line.substr(literalsEnd + 6);
    return constant->name.size() > 1 && constant->name[0] == 'k' && !constant->comment.empty();
}

TEST(TextsTest, EveryConstantHoldsTheShiftJisOfItsComment) {
    // The header is read from the source tree at run time, so that folder must still exist where
    // the test runs.
    const std::string headerPath = std::string(SORIVANE_SOURCE_DIR) + "/src/engine/texts.h";
    std::ifstream header(headerPath);
    ASSERT_TRUE(header) << headerPath;

    std::map<std::string, std::string> fromHeader;
    std::string line;
    while (std::getline(header, line)) {
        // Lines without a constant are passed over, but one that mentions constexpr must have the
        // exact form, or the test stops. No constant can go unchecked because of its layout.
        if (line.find("constexpr") == std::string::npos) continue;
        ConstantLine constant;
        ASSERT_TRUE(SplitConstantLine(line, &constant)) << "not in the checked form: " << line;
        std::string bytes;
        ASSERT_TRUE(ParseLiterals(constant.literals, &bytes)) << line;
        EXPECT_EQ(bytes, ToCodePage932(constant.comment))
            << constant.name << " is not the Shift-JIS of " << constant.comment;
        // emplace refuses a name already present, which exposes a constant listed twice.
        EXPECT_TRUE(fromHeader.emplace(constant.name, bytes).second) << "twice: " << constant.name;
    }

    // Every constant of the header is in the compiled table and holds the
    // same bytes, and the table names nothing the header lacks.
    for (const auto& [name, bytes] : fromHeader) {
        const auto compiled = CompiledTexts().find(name);
        ASSERT_NE(compiled, CompiledTexts().end()) << name << " is missing from this test's table";
        EXPECT_EQ(compiled->second, bytes) << name;
    }
    // Every header name was found in the table by now, so equal sizes mean that the table has no
    // extra names.
    EXPECT_EQ(fromHeader.size(), CompiledTexts().size());
}

TEST(TextsTest, ParserReadsEscapesAsTheCompilerDoes) {
    std::string bytes;
    // The raw string keeps the backslashes for the parser, while the next line gives the same text
    // to the compiler, which supplies the expected bytes. The escape \xE1 ends at the S because
    // that is no hex digit.
    ASSERT_TRUE(ParseLiterals(R"("\x81\xE1Skip" "\x41" "B\\\"")", &bytes));
    EXPECT_EQ(bytes, "\x81\xE1Skip" "\x41" "B\\\"");
    EXPECT_FALSE(ParseLiterals(R"("\x141")", &bytes));  // one escape, too big for a byte
    EXPECT_FALSE(ParseLiterals(R"("open)", &bytes));
}

}  // namespace
}  // namespace sorivane::engine::texts
