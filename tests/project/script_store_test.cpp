#include "project/script_store.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/bulk_memory.h"
#include "platform/temp_folder.h"

namespace sorivane::project {
namespace {

// A file of size bytes that differs from every other file at every place.
std::string Content(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed) * 13) % 251);
    return bytes;
}

TEST(ScriptStoreTest, EveryFileKeepsItsOwnBytesAfterTheStoreIsGone) {
    testing::TempFolder folder;
    constexpr std::size_t kBlock = platform::kBulkBlockBytes;
    // Small files filling the first block and running over into huge-page
    // blocks, a file larger than a block between them, an empty file.
    const std::vector<std::size_t> sizes = {
        9000, 0, 300 * 1024, 300 * 1024, 9000, kBlock - 100, 3 * kBlock + 5, 7, kBlock, 12,
    };
    std::vector<ScriptBytes> read;
    {
        ScriptStore store;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::string name = "file" + std::to_string(i) + ".seq";
            folder.WriteBytes(name, Content(sizes[i], static_cast<int>(i)));
            ScriptBytes bytes;
            ASSERT_TRUE(store.Read(folder.Engine(name), &bytes)) << name;
            ASSERT_NE(bytes, nullptr);
            read.push_back(std::move(bytes));
        }
        ScriptBytes none;
        EXPECT_FALSE(store.Read(folder.Engine("missing.seq"), &none));
        EXPECT_EQ(none, nullptr);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(std::string(*read[i]), Content(sizes[i], static_cast<int>(i))) << "file " << i;
    }
    // No two files share a byte.
    for (std::size_t i = 0; i < read.size(); ++i) {
        for (std::size_t j = i + 1; j < read.size(); ++j) {
            const char* a = read[i]->data();
            const char* b = read[j]->data();
            const bool apart = a + read[i]->size() <= b || b + read[j]->size() <= a;
            EXPECT_TRUE(read[i]->empty() || read[j]->empty() || apart) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace sorivane::project
