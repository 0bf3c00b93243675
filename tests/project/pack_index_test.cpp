// Reading a pack file's entries by position gives what reading the whole
// pack in memory gives: the same entries, the same bytes, the same damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/read_only_file.h"
#include "project/pack_format.h"

namespace sorivane::project {
namespace {

// Builds an entry header without checking it, so a test can claim a length that the data after it
// does not have. The bytes go lowest first: 5 becomes 05 00 00 00.
std::string Header(std::string_view name, std::uint32_t length) {
    std::string bytes(name);
    bytes.push_back('\0');
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(length >> shift));
    return bytes;
}

// Holds the two readers against each other. The in-memory one sets the expected result, so these
// tests show that both agree; what is right for a given pack is settled by that reader's own
// tests.
class PackIndexTest : public ::testing::Test {
protected:
    // The folder is named after the test, so tests do not touch each other's packs. It is emptied
    // before the test and not after it, which leaves the packs of the last run on disk.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(SORIVANE_BINARY_DIR) / "pack_index_scratch" / test->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    std::string Write(const std::string& bytes) {
        // The counter gives each pack a new file name, so a file that is still open is not
        // overwritten.
        const std::string path = (dir_ / ("pack" + std::to_string(written_++) + ".mxf")).string();
        // The stream is a temporary and closes at the end of this statement, so the bytes are
        // written out before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Reads the pack both ways and checks that they agree entry by entry.
    void ExpectSameAsInMemory(const std::string& what, const std::string& pack) {
        bool damagedInMemory = false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(pack.data());
        const std::vector<PackEntry> expected = ReadPackEntries(bytes, pack.size(), &damagedInMemory);
        auto file = platform::ReadOnlyFile::Open(Write(pack));
        ASSERT_NE(file, nullptr) << what;
        // Starts as the opposite of the expected answer, so a reader that never sets it fails the
        // comparison.
        bool damaged = !damagedInMemory;
        const std::vector<PackEntryPlace> places = ReadPackIndex(*file, &damaged);
        EXPECT_EQ(damaged, damagedInMemory) << what;
        ASSERT_EQ(places.size(), expected.size()) << what;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].name, expected[i].name) << what << " #" << i;
            // The in-memory entry points at its data, so its distance from the start of the pack
            // is the position in the file.
            EXPECT_EQ(places[i].offset, static_cast<std::size_t>(expected[i].data - bytes)) << what << " #" << i;
            // Has to stop here on a difference: the comparison of bytes below runs over the size
            // read from the file and would leave the expected data if that were larger.
            ASSERT_EQ(places[i].size, expected[i].size) << what << " #" << i;
            std::vector<unsigned char> data;
            ASSERT_TRUE(file->CopyOut(places[i].offset, places[i].size, &data)) << what << " #" << i;
            EXPECT_TRUE(std::equal(data.begin(), data.end(), expected[i].data)) << what << " #" << i;
        }
    }

    std::filesystem::path dir_;
    int written_ = 0;
};

TEST_F(PackIndexTest, GivesTheEntriesAndBytesThatReadingTheWholePackGives) {
    std::string good;
    ASSERT_TRUE(AppendPackEntry(&good, "first.png", std::string("\0\x01\xFF\x00zz", 6)));
    ASSERT_TRUE(AppendPackEntry(&good, "empty.wav", ""));
    ASSERT_TRUE(AppendPackEntry(&good, "first.png", std::string(70000, 'b')));  // a duplicate, past a page
    std::string longest;
    ASSERT_TRUE(AppendPackEntry(&longest, std::string(kMaxPackNameBytes - 4, 'n') + ".png", "x"));
    // A second entry shows that reading goes on at the right place after a name of full length.
    ASSERT_TRUE(AppendPackEntry(&longest, "after.png", "y"));

    struct Case {
        const char* what;
        std::string pack;
    };
    // The rows without damage matter as much as the broken ones. In the fourth, 3 bytes of data
    // end exactly with the file, where a bound wrong by one would report damage.
    const Case cases[] = {
        {"empty file", ""},
        {"good pack", good},
        {"longest name, then another entry", longest},
        {"an entry that ends exactly at the end", good + Header("last.ogg", 3) + "abc"},
        {"length bytes missing", good + std::string("third.png\0\x05\x00", 12)},
        {"no bytes after the name", good + std::string("third.png\0", 10)},
        {"negative length", good + Header("third.png", 0xFFFFFFFFu) + "data"},
        {"most negative length", good + Header("third.png", 0x80000000u) + "data"},
        {"length past the end", good + Header("third.png", 5) + "data"},
        {"huge length", good + Header("third.png", 0x7FFFFFFFu) + "data"},
        {"name runs off the end", good + "third.png"},
        {"name without 0 within 1024 bytes", good + Header(std::string(1024, 'n'), 1) + "d"},
        {"name without 0 within 1024 bytes, long file", good + std::string(5000, 'n')},
        {"only a name", std::string(40, 'q')},
    };
    // A failed ASSERT inside the helper leaves just that call, so the remaining packs are still
    // compared.
    for (const Case& c : cases) ExpectSameAsInMemory(c.what, c.pack);
}

TEST_F(PackIndexTest, AFileCutShortAfterOpeningEndsAtTheCutAsDamage) {
    std::string pack;
    ASSERT_TRUE(AppendPackEntry(&pack, "a.png", std::string(2000, 'a')));
    // The first entry ends at 5 + 1 + 4 + 2000 = 2010, and the whole pack is 2120 bytes long when
    // it is opened.
    const std::size_t firstEnd = pack.size();
    ASSERT_TRUE(AppendPackEntry(&pack, "b.png", std::string(100, 'b')));
    const std::string path = Write(pack);
    auto file = platform::ReadOnlyFile::Open(path);
    ASSERT_NE(file, nullptr);
    // The cut falls exactly between the two entries. A pack of 2010 bytes would be whole if opened
    // at that size; here the file had 2120 when it was opened, so the missing rest has to be
    // reported as damage.
    std::filesystem::resize_file(path, firstEnd);
    bool damaged = false;
    const std::vector<PackEntryPlace> places = ReadPackIndex(*file, &damaged);
    EXPECT_TRUE(damaged);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].name, "a.png");
    std::vector<unsigned char> data;
    // The entry before the cut stays usable, and its bytes can still be copied out.
    EXPECT_TRUE(file->CopyOut(places[0].offset, places[0].size, &data));
}

}  // namespace
}  // namespace sorivane::project
