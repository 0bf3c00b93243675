/*
 * Checks project loading against small game folders written to disk: the outline in project.psf,
 * the .seq files it leads to, and the .mxf packs of pictures and sounds. ReadProject() covers the
 * chapters and sequences, StartUp() also files the pack entries in the handle tables, and
 * Restore() runs in a second Load over tables the first one filled. The fixture owns those tables
 * and the project, so they carry state from one Load to the next. Tests that need a blank start
 * make their own GameFolder and Project. The dots of the loading screen are checked apart from all
 * this.
 */
#include "project/load.h"

#include <gtest/gtest.h>

#include "app/system.h"
#include "engine/event.h"
#include "engine/event_kind.h"
#include "media/image.h"
#include "media/screen.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::project {
namespace {

using testing::GameFolder;
using testing::ProjectText;
using testing::SequenceText;
using testing::Sjis;

class LoadTest : public testing::MediaSession {
protected:
    // Load works on the fixture's members through these pointers. The five tables have the same
    // type, so a swapped pair would still compile and file pictures under the wrong table.
    Load MakeLoad() { return Load(&img, &cg, &bg, &bgm, &se, &project); }
    std::vector<std::string> Names(const engine::Sequence& sequence) {
        std::vector<std::string> kinds;
        for (const auto& event : sequence.Events()) kinds.push_back(std::to_string(event->Kind()));
        return kinds;
    }

    // Load is handed no folder, so a test that makes a further GameFolder counts on that one being
    // read while it lives, and on this one being read again afterwards.
    GameFolder game;
    engine::HandleTable img, cg, bg, bgm, se;
    engine::Project project;
};

// The leading dashes in the outline give the depth. Story at depth 0 lies directly in chapter/,
// Main at depth 1 in a folder of its own. Sub is not in the outline: it is loaded because the
// header of Main.seq lists it, from the same folder.
TEST_F(LoadTest, TheWorkedSequenceExampleLoadsAsWritten) {
    game.WriteText("chapter/project.psf", ProjectText("Story", {"Story", "-Main"}));
    game.WriteText("chapter/Main/Main.seq",
                   SequenceText("Start", {"Sub"},
                                "<<VAR>>\nVarName:count\nOperation:ADD\nKind:CONST\nValue:1\n"
                                "<<BRANCH>>\n■:BRANCHSTART\nVarName:count\nTerm:GREATER\nKind:CONST\nValue:3\n"));
    game.WriteText("chapter/Main/Sub.seq", SequenceText("", {}, "<<WAIT>>\nWaitTime:1\n"));
    game.WriteText("chapter/Story.seq", SequenceText("", {}, "<<WAIT>>\n"));

    Load load = MakeLoad();
    ASSERT_TRUE(load.ReadProject()) << load.Error();
    EXPECT_EQ(load.ProjectName, "Story");

    engine::Sequence* main = project.ChapterSequences("Main").FindSequence("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->secondName, "Start");
    EXPECT_EQ(main->headerLines, std::vector<std::string>{"Sub"});
    ASSERT_EQ(main->Events().size(), 2u);
    auto& var = static_cast<engine::Event&>(*main->Events()[0]);
    auto& branch = static_cast<engine::Event&>(*main->Events()[1]);
    // The tag line is gone from the source, which ends where the next tag line starts.
    EXPECT_EQ(var.Source(), "VarName:count\nOperation:ADD\nKind:CONST\nValue:1\n");
    EXPECT_EQ(var.Index(), 0);
    EXPECT_EQ(var.ChapterName(), "Main");
    EXPECT_EQ(var.SequenceName(), "Main");
    EXPECT_EQ(var.GetParam("Operation"), "ADD");  // begun as the first event
    EXPECT_EQ(branch.Kind(), engine::kind::kBranch);
    EXPECT_EQ(branch.Index(), 1);
    // The second event has not been begun by loading, so its parameters can be read just after
    // this call.
    branch.Begin(false);
    // The test's own text is UTF-8 while loaded text is Shift-JIS, so a name outside ASCII has to
    // be converted before the lookup.
    EXPECT_EQ(branch.GetParam(Sjis("■")), "BRANCHSTART");
    EXPECT_EQ(branch.GetParam("Value"), "3");
    EXPECT_NE(project.ChapterSequences("Main").FindSequence("Sub"), nullptr);
}

TEST_F(LoadTest, ChapterFoldersFollowTheOutline) {
    game.WriteText("chapter/project.psf",
                   ProjectText("Story", {"Story", "-タイトル", "-Part1", "--Scene1", "---Deep"}));
    for (const char* path : {"chapter/Story.seq", "chapter/タイトル/タイトル.seq", "chapter/Part1/Part1.seq",
                             "chapter/Part1/Scene1/Scene1.seq", "chapter/Part1/Scene1/Deep/Deep.seq"}) {
        game.WriteText(path, SequenceText("", {}, "<<WAIT>>\n"));
    }
    Load load = MakeLoad();
    ASSERT_TRUE(load.ReadProject()) << load.Error();
    // The expected folders are engine paths with backslashes. Depth 0 adds nothing to chapter;
    // Scene1 at depth 2 gets its parent's folder and then its own.
    const std::string root = game.EnginePath();
    EXPECT_EQ(load.ChapterFolder("Story"), root + "\\chapter");
    EXPECT_EQ(load.ChapterFolder(Sjis("タイトル")), root + "\\chapter\\" + Sjis("タイトル"));
    EXPECT_EQ(load.ChapterFolder("Part1"), root + "\\chapter\\Part1");
    EXPECT_EQ(load.ChapterFolder("Scene1"), root + "\\chapter\\Part1\\Scene1");
    // Deeper chapters use the folder tree shaped like the outline.
    EXPECT_EQ(load.ChapterFolder("Deep"), root + "\\chapter\\Part1\\Scene1\\Deep");
    // Children are the direct ones in outline order, so Scene1 is missing here and names Part1 as
    // its parent instead.
    EXPECT_EQ(project.FindChapter("Story")->children, (std::vector<std::string>{Sjis("タイトル"), "Part1"}));
    EXPECT_EQ(project.FindChapter("Scene1")->parent, "Part1");
}

TEST_F(LoadTest, OutlineEdgeCases) {
    {  // no chapters at all
        // The fixture's folder has no project.psf yet at this point, so success can come from the
        // inner folder alone.
        GameFolder empty;
        empty.WriteText("chapter/project.psf", ProjectText("Story", {}));
        engine::Project none;
        Load load(&img, &cg, &bg, &bgm, &se, &none);
        EXPECT_TRUE(load.ReadProject()) << load.Error();
        EXPECT_TRUE(none.chapters.empty());
    }
    // A depth jump takes the nearest shallower entry as parent, but is
    // nobody's child; a repeated name registers no second chapter.
    game.WriteText("chapter/project.psf", ProjectText("Story", {"Story", "-A", "---Jump", "-A"}));
    game.WriteText("chapter/Story.seq", SequenceText("", {}, "<<WAIT>>\n"));
    game.WriteText("chapter/A/A.seq", SequenceText("", {}, "<<WAIT>>\n<<WAIT>>\n"));
    // Jump stands at depth 3 with nothing at depth 2. Its folder follows the parent that was
    // found, A, and no level is added for the gap.
    game.WriteText("chapter/A/Jump/Jump.seq", SequenceText("", {}, "<<WAIT>>\n"));
    Load load = MakeLoad();
    ASSERT_TRUE(load.ReadProject()) << load.Error();
    EXPECT_EQ(project.FindChapter("Jump")->parent, "A");
    EXPECT_TRUE(project.FindChapter("A")->children.empty());
    // Four outline lines give three chapters: Story, A and Jump.
    EXPECT_EQ(project.chapters.size(), 3u);
    // The chapter listed twice keeps the events of one reading.
    EXPECT_EQ(project.ChapterSequences("A").FindSequence("A")->Events().size(), 2u);
}

TEST_F(LoadTest, SequencesNamedTwiceOrInACycleAreReadOnce) {
    game.WriteText("chapter/project.psf", ProjectText("P", {"P", "-C"}));
    game.WriteText("chapter/P.seq", SequenceText("", {}, "<<WAIT>>\n"));
    // C lists B twice and B lists C again. C is read, then B; the second B and the way back to C
    // are skipped. A repeated reading would show in the counts, for example 4 events in B instead
    // of 2.
    game.WriteText("chapter/C/C.seq", SequenceText("", {"B", "B"}, "<<WAIT>>\n"));
    game.WriteText("chapter/C/B.seq", SequenceText("", {"C"}, "<<WAIT>>\n<<WAIT>>\n"));
    Load load = MakeLoad();
    ASSERT_TRUE(load.ReadProject()) << load.Error();
    auto& set = project.ChapterSequences("C");
    EXPECT_EQ(set.FindSequence("C")->Events().size(), 1u);
    EXPECT_EQ(set.FindSequence("B")->Events().size(), 2u);
    EXPECT_EQ(set.currentSequence, "B");  // the last one read
}

TEST_F(LoadTest, BodyLinesAreReadAsTheRecordsTheyForm) {
    game.WriteText("chapter/project.psf", ProjectText("P", {"P"}));
    // Body lines may end in LF only; lines before the first tag are no record.
    game.Write("chapter/P.seq", Sjis("x\r\nSecond:s\r\nx\r\nScenario:\r\nstray line\n<<MES>>\n：\nこんにちは\n"
                                     "\r\n<<WAIT>>\nWaitTime:3\n<<WAIT>>"));
    Load load = MakeLoad();
    ASSERT_TRUE(load.ReadProject()) << load.Error();
    engine::Sequence* sequence = project.ChapterSequences("P").FindSequence("P");
    // The stray line before the first tag is dropped, and the closing WAIT counts although no LF
    // follows it.
    ASSERT_EQ(sequence->Events().size(), 3u);
    auto& message = static_cast<engine::Event&>(*sequence->Events()[0]);
    EXPECT_EQ(message.Source(), Sjis("：\nこんにちは\n\n"));  // a CR-only line is an empty line
    EXPECT_EQ(sequence->Events()[2]->Index(), 2);
}

TEST_F(LoadTest, BrokenProjectFilesFailWithAReasonNamingTheFile) {
    // The expected text need only occur somewhere in Error(), so the rest of the wording can
    // change without breaking the test.
    struct Case {
        const char* what;
        std::string psf;
        std::string seq;
        const char* expected;
    };
    // The least that reads as a project file here: the name after its 12-byte label, a second
    // line, and one chapter. The rows that use it must therefore fail in P.seq.
    const std::string goodPsf = Sjis("ProjectName:P\r\nx\r\nP\r\n");
    const Case cases[] = {
        {"first line shorter than its label", "Short\r\nx\r\nP\r\n", "", "12-byte label"},
        {"no second line", "ProjectName:P", "", "second line"},
        {"no Scenario line", goodPsf, "a\r\nSecond:s\r\nc\r\nOther\r\n", "Scenario:"},
        {"empty header line", goodPsf, "a\r\n\nc\r\nScenario:\r\n", "header line 2 is empty"},
        {"listed sequence missing", goodPsf, "a\r\nSecond:s\r\nc\r\nGone\r\nScenario:\r\n", "Gone.seq"},
    };
    for (const Case& c : cases) {
        GameFolder folder;
        folder.Write("chapter/project.psf", c.psf);
        // An empty seq means that no P.seq is written; those rows already fail in project.psf.
        if (!c.seq.empty()) folder.Write("chapter/P.seq", c.seq);
        engine::Project fresh;
        Load load(&img, &cg, &bg, &bgm, &se, &fresh);
        EXPECT_FALSE(load.ReadProject()) << c.what;
        EXPECT_NE(load.Error().find(c.expected), std::string::npos) << c.what << ": " << load.Error();
    }
    // With no files at all the error still has to name the one that was looked for first.
    GameFolder nothing;
    engine::Project fresh;
    Load load(&img, &cg, &bg, &bgm, &se, &fresh);
    EXPECT_FALSE(load.ReadProject());
    EXPECT_NE(load.Error().find("project.psf"), std::string::npos);
}

TEST_F(LoadTest, PacksFileTheFirstOfEachUsableNameAndSurviveDamage) {
    const std::string picture = testing::MakeBmp(4, 3, 0xFF112233);
    std::string damaged = testing::PackBytes({{"ok.bmp", picture}});
    // The count of 12 is needed because the literal holds a zero byte: 7 for the name, 1 for the
    // zero, 4 for the length. Without it the string would end after the name.
    damaged += std::string("cut.bmp\0\xFF\xFF\xFF\x7F", 12);  // a length far past the end
    game.Write("resource/img.mxf", testing::PackBytes({{"a.bmp", picture},
                                                       {"logo.BMP", picture},
                                                       {"a.bmp", testing::MakeBmp(9, 9, 0xFF000000)},
                                                       {"junk.png", "not a picture"},
                                                       {Sjis("背景.bmp"), picture}}));
    game.Write("resource/bg.mxf", damaged);
    // The pack holds two entries, but beep.txt has no sound extension, so one handle is expected
    // in se.
    game.Write("resource/se.mxf", testing::PackBytes({{"beep.wav", testing::MakeWav(50)}, {"beep.txt", "x"}}));
    // A project without chapters needs no .seq files, so the outcome of StartUp() hangs on the
    // packs.
    game.WriteText("chapter/project.psf", ProjectText("P", {}));

    Load load = MakeLoad();
    ASSERT_TRUE(load.StartUp()) << load.Error();

    // Extensions count in lower case only, so logo.BMP is left out although its bytes are a good
    // picture.
    EXPECT_EQ(img.count("logo.BMP"), 0u);
    // A picture that cannot be decoded is not filed: restores would try it
    // again and again, and scripts get "no picture" for its name.
    EXPECT_EQ(img.count("junk.png"), 0u);
    ASSERT_EQ(img.count("a.bmp"), 1u);
    int width = 0, height = 0;
    // Both entries named a.bmp can be decoded, so the size tells them apart: 4 by 3 is the first,
    // 9 by 9 the second.
    media::GetImageSize(img.at("a.bmp"), &width, &height);
    EXPECT_EQ(width, 4);  // the first entry of the name
    EXPECT_EQ(height, 3);
    EXPECT_EQ(img.count(Sjis("背景.bmp")), 1u);
    EXPECT_EQ(bg.size(), 1u);  // what came before the damage
    EXPECT_EQ(se.size(), 1u);
    EXPECT_TRUE(cg.empty());   // missing packs are no error
    EXPECT_TRUE(bgm.empty());
}

TEST_F(LoadTest, RestoreKeepsThePicturesAndDecodesNoneAgain) {
    game.Write("resource/img.mxf", testing::PackBytes({{"a.bmp", testing::MakeBmp(2, 2, 0xFFFF0000)},
                                                       {"b.bmp", testing::MakeBmp(3, 3, 0xFF00FF00)}}));
    game.WriteText("chapter/project.psf", ProjectText("P", {}));
    Load first = MakeLoad();
    ASSERT_TRUE(first.StartUp());
    const engine::HandleTable before = img;
    media::SetRenderTarget(media::kBackBuffer);
    // Just a.bmp is drawn before the restore. b.bmp stays undrawn so that the end of the test can
    // watch its first drawing.
    media::DrawImage(0, 0, img.at("a.bmp"), 1);
    EXPECT_EQ(testing::PixelAt(media::kBackBuffer, 1, 1), 0xFFFF0000u);
    // A screen-mode switch restores: the pictures keep their pixels (or
    // their pack to decode them from when they are drawn).
    const long long decodes = media::PicturesDecoded();
    Load second = MakeLoad();
    second.Restore();
    // Equal tables mean the same names with the same handles, so handles taken before the restore
    // still fit.
    EXPECT_EQ(img, before);
    EXPECT_EQ(media::PicturesDecoded(), decodes);
    media::DrawImage(0, 0, img.at("b.bmp"), 1);
    EXPECT_EQ(testing::PixelAt(media::kBackBuffer, 1, 1), 0xFF00FF00u);
    // The count was taken after a.bmp had been drawn, so the one extra decoding belongs to b.bmp.
    EXPECT_EQ(media::PicturesDecoded(), decodes + 1);
}

TEST_F(LoadTest, AnEmptySecondLineOfTheProjectFileLoads) {
    // The second line has to be there but may be empty, ended by CR LF or by LF alone. A file that
    // stops before it fails to load.
    for (const char* psf : {"ProjectName:P\r\n\r\nA\r\n", "ProjectName:P\r\n\nA\r\n"}) {
        GameFolder folder;
        folder.Write("chapter/project.psf", psf);
        // The body is empty too: a sequence without events is no error.
        folder.WriteText("chapter/A.seq", SequenceText("s", {}, ""));
        engine::Project fresh;
        Load load(&img, &cg, &bg, &bgm, &se, &fresh);
        EXPECT_TRUE(load.ReadProject()) << load.Error();
        EXPECT_EQ(load.ProjectName, "P");
        EXPECT_NE(fresh.FindChapter("A"), nullptr);
    }
}

TEST_F(LoadTest, RestoreStepsOverWhatCouldNotBeDecoded) {
    const std::string picture = testing::MakeBmp(2, 2, 0xFFFF0000);
    game.Write("resource/img.mxf",
               testing::PackBytes({{"junk.png", "not a picture"}, {"a.bmp", picture}}));
    // Twenty bytes end inside the BMP headers, so not even the size of the picture can be read.
    game.Write("resource/cg.mxf", testing::PackBytes({{"cut.bmp", picture.substr(0, 20)}}));
    game.WriteText("chapter/project.psf", ProjectText("P", {}));
    Load first = MakeLoad();
    ASSERT_TRUE(first.StartUp());
    EXPECT_EQ(img.count("junk.png"), 0u);
    EXPECT_TRUE(cg.empty());
    const engine::HandleTable before = img;
    Load second = MakeLoad();
    second.Restore();
    // Restore() goes through packs that hold entries without a handle. It must neither add them
    // nor let a.bmp, which follows junk.png, slip to another handle.
    EXPECT_EQ(img, before);
    int width = 0, height = 0;
    EXPECT_EQ(media::GetImageSize(img.at("a.bmp"), &width, &height), 0);
    EXPECT_EQ(width, 2);
}

TEST(LoadingScreenTest, DotsCountUpEverySecondAndStartAgain) {
    std::vector<int> seen;
    for (int frame = 0; frame < 250; ++frame) {
        const int dots = LoadingDots(frame);
        // Notes a value just when it changes, so 250 frames shrink to five numbers. The closing 0
        // comes from frames 240 to 249, after the cycle has started again.
        if (seen.empty() || seen.back() != dots) seen.push_back(dots);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(LoadingDots(239), 3);
    EXPECT_EQ(LoadingDots(240), 0);
}

}  // namespace
}  // namespace sorivane::project
