/*
 * Holds the source tree to its layer order, in which a folder may include from its own layer, a
 * sibling or a lower one. The first test scans the real sources, and the others check the scanner
 * on a small made-up tree and the ranking it rests on.
 */
#include "support/include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_folder.h"

namespace sorivane::testing {
namespace {

// The player's own sources: no folder reaches up to a folder above it.
TEST(IncludeLayersTest, NoSourceFolderIncludesAFolderAboveIt) {
    // The path is fixed when the test is compiled, so the scan does not depend on the working
    // directory.
    const std::vector<UpwardInclude> upward = FindUpwardIncludes(SORIVANE_SOURCE_DIR "/src");
    for (const UpwardInclude& include : upward) {
        ADD_FAILURE() << "src/" << include.file << ":" << include.line << ": includes \""
                      << include.included << "\" from a layer above its own";
    }
}

TEST(IncludeLayersTest, FindsEveryUpwardIncludeWithItsLine) {
    TempFolder tree;
    for (const char* folder : {"engine", "events", "app", "media"}) {
        std::filesystem::create_directories(tree.Native(folder));
    }
    tree.WriteBytes("engine/runner.cpp",
                    "#include \"engine/runner.h\"\n"
                    "\n"
                    "#include \"media/sound.h\"\n"
                    "  #  include \"app/system.h\"\n");
    tree.WriteBytes("events/button.cpp",
                    "#include \"flow/import.h\"\n"      // a sibling: allowed
                    "#include \"project/load.h\"\n");   // above: not
    tree.WriteBytes("app/player.cpp", "#include \"project/load.h\"\n#include <SDL.h>\n");
    tree.WriteBytes("media/screen.cpp", "#include \"platform/paths.h\"\n#include \"engine/game.h\"\n");

    const std::vector<UpwardInclude> upward = FindUpwardIncludes(tree.Native());
    // Three hits out of four files: the player's includes are a lower layer and a library header.
    // The results are expected in path order, not in the order of writing.
    ASSERT_EQ(upward.size(), 3u);
    EXPECT_EQ(upward[0].file, "engine/runner.cpp");
    EXPECT_EQ(upward[0].line, 4);
    EXPECT_EQ(upward[0].included, "app/system.h");
    EXPECT_EQ(upward[1].file, "events/button.cpp");
    EXPECT_EQ(upward[1].line, 2);
    EXPECT_EQ(upward[2].file, "media/screen.cpp");
    EXPECT_EQ(upward[2].line, 2);
}

TEST(IncludeLayersTest, LayersRunLowestFirst) {
    EXPECT_LT(LayerOf("platform"), LayerOf("media"));
    EXPECT_LT(LayerOf("media"), LayerOf("engine"));
    for (const char* event : {"events", "vars", "flow"}) {
        EXPECT_LT(LayerOf("engine"), LayerOf(event));
        EXPECT_LT(LayerOf(event), LayerOf("project"));
    }
    EXPECT_LT(LayerOf("project"), LayerOf("app"));
    // -1 marks a folder that has no place in the order.
    EXPECT_EQ(LayerOf("tools"), -1);
}

}  // namespace
}  // namespace sorivane::testing
