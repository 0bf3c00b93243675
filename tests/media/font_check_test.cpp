/*
 * Tests whether a font file, or a font made from one, can really draw. Damaged files are derived
 * in memory from an installed font, written to a temporary folder and passed to FontFileDraws,
 * next to the undamaged bytes and a missing file. A second test asks the same of a font handle
 * created by face name.
 */
#include "media/font_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "media/text.h"
#include "media_test_support.h"
#include "platform/temp_folder.h"

namespace sorivane::media {
namespace {

constexpr const char* kGoodFont = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and overwrite the higher bytes already gathered.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The font with one table's bytes overwritten (a damaged download).
std::string WithTableSpoilt(std::string font, const std::string& tag) {
    const std::size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        // The table directory follows a 12-byte header in 16-byte records of tag, checksum, offset
        // and length, so record 2 starts at byte 44.
        const std::size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, tag) != 0) continue;
        const std::size_t offset = BigEndian32(font, entry + 8);
        const std::size_t length = BigEndian32(font, entry + 12);
        // Only the table's contents are zeroed. The directory and the file size stay as they were,
        // so the damage lies in the glyph data and not in the structure around it.
        for (std::size_t b = offset; b < offset + length && b < font.size(); ++b) font[b] = '\0';
    }
    return font;
}

using FontCheckTest = testing::MediaTest;

// Files that open as fonts but cannot draw are told from good ones.
TEST_F(FontCheckTest, AFontFileThatCannotDrawIsToldFromAGoodOne) {
    const std::string good = ReadFile(kGoodFont);
    // An unreadable font comes back as an empty string, and the damaged cases built from it would
    // then prove nothing.
    ASSERT_GT(good.size(), 100000u);
    const struct {
        const char* what;
        std::string bytes;
        bool draws;
    } cases[] = {
        {"the whole font", good, true},
        {"cut short after its header", good.substr(0, 4096), false},
        {"glyph outlines zeroed", WithTableSpoilt(good, "glyf"), false},
        {"no font at all", "not a font", false},
    };
    sorivane::testing::TempFolder folder;
    for (const auto& c : cases) {
        folder.WriteBytes("font.ttf", c.bytes);
        EXPECT_EQ(FontFileDraws(folder.Engine("font.ttf").c_str()), c.draws) << c.what;
    }
    EXPECT_FALSE(FontFileDraws(folder.Engine("missing.ttf").c_str()));
}

TEST_F(FontCheckTest, AFontMadeFromAGoodFileDraws) {
    const int font = CreateFont("VL Gothic", 26, 8, kFontTypeAntialias8x8, 1);
    ASSERT_NE(font, -1);
    EXPECT_TRUE(FontDraws(font));
    EXPECT_FALSE(FontDraws(font + 1000));
}

}  // namespace
}  // namespace sorivane::media
