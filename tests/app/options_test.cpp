/*
 * Checks ParseOptions against a table of command lines, each with the fields and the error text it
 * must give. A good line leaves the error empty. A refused one must name the fault and leave dev,
 * the game folder and hasStart unset.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace sorivane::app {
namespace {

TEST(PlayerOptionsTest, TheCommandLineIsReadOrRefusedWithAReason) {
    // The index is what follows the last colon: "a/b:c:3" gives sequence "b:c" and index 3, and
    // without a colon the index is 0. An empty chapter or sequence is refused, as is an index that
    // is not a number.
    const struct {
        std::vector<std::string> args;
        bool dev;
        std::string game;
        bool hasStart;
        StartPlace start;
        std::string error;
    } cases[] = {
        {{}, false, "", false, {}, ""},
        {{"--dev", "--game", "/g"}, true, "/g", false, {}, ""},
        {{"--start", "物語/朝"}, false, "", true, {"物語", "朝", 0}, ""},
        {{"--start", "物語/朝:12"}, false, "", true, {"物語", "朝", 12}, ""},
        {{"--start", "a/b:c:3"}, false, "", true, {"a", "b:c", 3}, ""},
        {{"--start", "物語"}, false, "", false, {}, "--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX, not \"物語\""},
        {{"--start", "a/b:x"}, false, "", false, {}, "--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX, not \"a/b:x\""},
        {{"--start", "/b"}, false, "", false, {}, "--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX, not \"/b\""},
        {{"--start", "a/:1"}, false, "", false, {}, "--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX, not \"a/:1\""},
        {{"--game"}, false, "", false, {}, "--game needs a value"},
        {{"--fast"}, false, "", false, {}, "unknown option \"--fast\""},
    };
    for (const auto& c : cases) {
        const PlayerOptions options = ParseOptions(c.args);
        const std::string line = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(options.error, c.error) << line;
        EXPECT_EQ(options.dev, c.dev) << line;
        EXPECT_EQ(options.gameFolder, c.game) << line;
        EXPECT_EQ(options.hasStart, c.hasStart) << line;
        // The start place is compared only where the row expects one.
        if (!c.hasStart) continue;
        EXPECT_EQ(options.start.chapter, c.start.chapter) << line;
        EXPECT_EQ(options.start.sequence, c.start.sequence) << line;
        EXPECT_EQ(options.start.index, c.start.index) << line;
    }
}

}  // namespace
}  // namespace sorivane::app
