// The player's command line, run as a person types it: what cannot be used
// is refused with exit code 2 before any window opens.
#include <string>

#include "tools/tool_run.h"

namespace sorivane::tools::testing {
namespace {

class PlayerCommandLineTest : public ToolTest {};

TEST_F(PlayerCommandLineTest, AnswersOrRefusesWithoutPlaying) {
    // The start cases lean on this folder's script: it must keep a chapter 物語 with a sequence 朝 of
    // fewer than 99999 events, and no sequence 無い or chapter 無い.
    const std::string sample = Quote(std::string(SORIVANE_BINARY_DIR) + "/play");
    const struct {
        std::string args;
        int exitCode;
        // A fragment of the output, not all of it, so a message that also names a machine's own
        // folder can be matched by its fixed part.
        std::string says;
    } cases[] = {
        {"--version", 0, "sorivane 0.1.0\n"},
        {"--help", 0, "usage: sorivane [--game DIR] [--start CHAPTER/SEQUENCE[:INDEX]] [--dev]\n"},
        {"--fast", 2, "sorivane: unknown option \"--fast\"\n"},
        {"--game " + Quote(dir_.string()), 2, "holds no game (no chapter/project.psf)\n"},
        {"--game " + sample + " --start 物語/無い", 2,
         "cannot start at 物語/無い:0: chapter 物語 has no sequence 無い\n"},
        {"--game " + sample + " --start 物語/朝:99999", 2, "events; index 99999 is none of them\n"},
        {"--game " + sample + " --start 無い/朝", 2, ": the game has no chapter 無い\n"},
        {"--start 物語", 2, "--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(SORIVANE_PLAYER, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.out << run.err;
        // Both streams are joined before the search, so a case passes whichever one carries its
        // text; this does not check that refusals go to the error stream.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.args << "\n" << run.out << run.err;
    }
}

}  // namespace
}  // namespace sorivane::tools::testing
