/*
 * Pins down the byte format of a pack: which names count as pictures or sounds, how entries are
 * written, and how reading ends at the end of the data or at damage. Good packs are built with
 * AppendPackEntry(); damaged ones get a tail from Header(), which writes whatever length it is
 * told. The entries that come back are views, so the pack string has to stay alive and unchanged
 * while they are used.
 */
#include "project/pack_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sorivane::project {
namespace {

TEST(PackNamesTest, ImageAndSoundNamesByExactLowerCaseExtension) {
    struct Case {
        const char* name;
        bool image;
        bool sound;
    };
    // Only the end of the name counts, dot included: .png passes with nothing before the dot,
    // while png without one does not. A trailing space or a further extension spoils the match.
    const Case cases[] = {
        {"bg.png", true, false},
        {"a.bmp", true, false},
        {"a.jpg", true, false},
        {"a.gif", true, false},
        {"a.mp3", false, true},
        {"a.wav", false, true},
        {"a.ogg", false, true},
        {"logo.PNG", false, false},
        {"se.Wav", false, false},
        {"a.jpeg", false, false},
        {"png", false, false},
        {".png", true, false},
        {"", false, false},
        {"a.png ", false, false},
        {"a.png.txt", false, false},
        {"\x94\x77\x8c\x69.png", true, false},  // 背景.png in Shift-JIS
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsImageName(c.name), c.image) << c.name;
        EXPECT_EQ(IsSoundName(c.name), c.sound) << c.name;
    }
}

// The raw bytes of an entry header with any length field, for damaged packs.
std::string Header(std::string_view name, std::uint32_t length) {
    std::string bytes(name);
    bytes.push_back('\0');
    // Appends the low byte first: 0x0102 becomes 02 01 00 00. The cast keeps the lowest 8 bits of
    // each shifted value.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(length >> shift));
    return bytes;
}

// damaged may be null when the caller does not care.
std::vector<PackEntry> Read(const std::string& pack, bool* damaged) {
    return ReadPackEntries(reinterpret_cast<const unsigned char*>(pack.data()), pack.size(),
                           damaged);
}

// Copies by size, not up to a zero byte, because entry data may hold zeros anywhere.
std::string DataOf(const PackEntry& entry) {
    return std::string(reinterpret_cast<const char*>(entry.data), entry.size);
}

TEST(PackReadTest, EmptyBufferHasNoEntries) {
    // Starts as true so that the check below proves the reader cleared it.
    bool damaged = true;
    EXPECT_TRUE(ReadPackEntries(nullptr, 0, &damaged).empty());
    EXPECT_FALSE(damaged);
}

TEST(PackReadTest, EntriesComeBackInOrderAsViewsIntoTheBuffer) {
    std::string pack;
    // The count keeps the zero bytes at the start and in the middle; without it the string would
    // be empty.
    const std::string binary("\0\x01\xFF\x00zz", 6);
    ASSERT_TRUE(AppendPackEntry(&pack, "a.png", binary));
    ASSERT_TRUE(AppendPackEntry(&pack, "empty.wav", ""));
    ASSERT_TRUE(AppendPackEntry(&pack, "a.png", "second"));  // same name: both listed

    bool damaged = true;
    const std::vector<PackEntry> entries = Read(pack, &damaged);
    EXPECT_FALSE(damaged);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.png");
    EXPECT_EQ(DataOf(entries[0]), binary);
    EXPECT_EQ(entries[1].name, "empty.wav");
    EXPECT_EQ(entries[1].size, 0u);
    EXPECT_EQ(entries[2].name, "a.png");
    EXPECT_EQ(DataOf(entries[2]), "second");
    // Zero-copy: the data points into the pack.
    EXPECT_EQ(reinterpret_cast<const char*>(entries[2].data), pack.data() + pack.size() - 6);
}

TEST(PackReadTest, LayoutIsNameZeroLittleEndianLengthData) {
    std::string pack;
    ASSERT_TRUE(AppendPackEntry(&pack, "x.gif", std::string(0x0102, 'd')));
    // Five bytes of name, the zero and four of length make 10; the length 0x0102 stands as 02 01
    // 00 00.
    EXPECT_EQ(pack.substr(0, 10), std::string("x.gif\0\x02\x01\0\0", 10));
    EXPECT_EQ(pack.size(), 10u + 0x0102u);
}

TEST(PackReadTest, LongestNameIsRead) {
    // Leaves room for the 4 bytes of .png, so the whole name is exactly as long as allowed.
    const std::string name(kMaxPackNameBytes - 4, 'n');
    std::string pack;
    ASSERT_TRUE(AppendPackEntry(&pack, name + ".png", "x"));
    const std::vector<PackEntry> entries = Read(pack, nullptr);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name.size(), kMaxPackNameBytes);
}

// Reading stops at the damage, keeps the entries before it, and never reads
// outside the buffer (the sanitizer build checks the last part).
TEST(PackReadTest, DamagedEntryEndsThePackAndKeepsWhatCameBefore) {
    std::string good;
    ASSERT_TRUE(AppendPackEntry(&good, "first.png", "1111"));
    ASSERT_TRUE(AppendPackEntry(&good, "second.png", "22"));

    struct Case {
        const char* what;
        std::string tail;
    };
    // Each tail breaks the third entry in its own way. In the first, 2 of the 4 length bytes are
    // there; a length of 5 before the 4 bytes of data is one too many; the lengths with the top
    // bit set are negative when read as signed. In the last, the zero comes as byte 1025 of the
    // entry, just too late.
    const Case cases[] = {
        {"length bytes missing", std::string("third.png\0\x05\x00", 12)},
        {"no bytes after the name", std::string("third.png\0", 10)},
        {"negative length", Header("third.png", 0xFFFFFFFFu) + "data"},
        {"most negative length", Header("third.png", 0x80000000u) + "data"},
        {"length past the end", Header("third.png", 5) + "data"},
        {"huge length", Header("third.png", 0x7FFFFFFFu) + "data"},
        {"name runs off the end", "third.png"},
        {"name without 0 within 1024 bytes", Header(std::string(1024, 'n'), 1) + "d"},
    };
    for (const Case& c : cases) {
        // Copy to an exact-size heap buffer so an overread is caught.
        const std::string whole = good + c.tail;
        std::vector<unsigned char> buffer(whole.begin(), whole.end());
        bool damaged = false;
        const std::vector<PackEntry> entries =
            ReadPackEntries(buffer.data(), buffer.size(), &damaged);
        EXPECT_TRUE(damaged) << c.what;
        ASSERT_EQ(entries.size(), 2u) << c.what;
        EXPECT_EQ(entries[0].name, "first.png") << c.what;
        EXPECT_EQ(entries[1].name, "second.png") << c.what;
    }
}

TEST(PackReadTest, StepperReportsWhereTheDamageStarts) {
    std::string pack;
    ASSERT_TRUE(AppendPackEntry(&pack, "a.png", "12345"));
    // The first entry takes 5 + 1 + 4 + 5 = 15 bytes. A good step moves the offset there, and the
    // failed one leaves it there, at the start of the broken entry.
    const std::size_t goodSize = pack.size();
    pack += Header("b.png", 100);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pack.data());

    std::size_t offset = 0;
    PackEntry entry;
    ASSERT_EQ(ReadNextPackEntry(bytes, pack.size(), &offset, &entry), PackStep::kEntry);
    EXPECT_EQ(offset, goodSize);
    EXPECT_EQ(ReadNextPackEntry(bytes, pack.size(), &offset, &entry), PackStep::kDamaged);
    EXPECT_EQ(offset, goodSize);
    EXPECT_EQ(entry.name, "a.png");  // untouched by the failed step
    // Set by hand, since the damage keeps the stepper from getting here; an offset equal to the
    // size is the regular end.
    offset = pack.size();
    EXPECT_EQ(ReadNextPackEntry(bytes, pack.size(), &offset, &entry), PackStep::kEnd);
}

TEST(PackWriteTest, RefusesNamesThePackCannotHold) {
    // The old content shows that a refused entry leaves the pack as it was, without half a header.
    std::string pack = "kept";
    EXPECT_FALSE(AppendPackEntry(&pack, std::string(kMaxPackNameBytes + 1, 'n'), "x"));
    // A zero inside the name would end it early for the reader, which would see a and take the
    // rest for length and data.
    EXPECT_FALSE(AppendPackEntry(&pack, std::string("a\0b.png", 7), "x"));
    EXPECT_EQ(pack, "kept");
    EXPECT_TRUE(AppendPackEntry(&pack, std::string(kMaxPackNameBytes, 'n'), "x"));
}

}  // namespace
}  // namespace sorivane::project
