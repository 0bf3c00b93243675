/*
 * Checks that settings load from setting.ini and that changed values get back into it.
 * LoadSettings fills the shared CurrentSettings(), while WriteSetting only queues a key and value
 * for a writer thread and leaves that memory alone. A test must therefore call
 * FinishSettingWrites, or end the state with ResetState, before it reads the file. Each test works
 * in its own temporary folder, which stands in for the program's folder.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/file_troubles.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

namespace sorivane::engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The folder is redirected before the state is reset, so the test starts with fresh settings
    // and a path inside its own folder.
    void SetUp() override {
        platform::SetExeDirForTesting(folder.Engine());
        ResetState();
    }
    void TearDown() override {
        platform::SetExeDirForTesting("");
        ResetState();
    }

    void WriteSettings(const std::string& body) const { folder.WriteBytes("setting.ini", body); }

    testing::TempFolder folder;
};

void ExpectDefaults(const Settings& settings) {
    EXPECT_EQ(settings.SEVolume, 50);
    EXPECT_EQ(settings.BGMVolume, 50);
    EXPECT_EQ(settings.MesWait, 2);
    EXPECT_TRUE(settings.windowed);
}

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    // Each value differs from its default, so the test passes only if loading really replaces all
    // four.
    CurrentSettings() = Settings{70, 80, 5, false};
    LoadSettings();
    ExpectDefaults(CurrentSettings());
}

TEST_F(SettingsTest, UnreadableFileGivesTheDefaults) {
    // A directory of that name exists but cannot be read as a file, which makes the read fail even
    // where permissions would not.
    std::filesystem::create_directory(folder.Native("setting.ini"));
    LoadSettings();
    ExpectDefaults(CurrentSettings());
}

TEST_F(SettingsTest, ValuesAreUsedAsRead) {
    // The volumes lie outside 0 to 100 on purpose: loading does not clamp, so code using these
    // values has to cope with 120 or -4.
    WriteSettings("[Option]\r\nSEVolume=120\r\nBGMVolume=-4\r\nMesWait=15\r\nWindowMode=1\r\n");
    LoadSettings();
    EXPECT_EQ(CurrentSettings().SEVolume, 120);
    EXPECT_EQ(CurrentSettings().BGMVolume, -4);
    EXPECT_EQ(CurrentSettings().MesWait, 15);
    EXPECT_TRUE(CurrentSettings().windowed);
}

TEST_F(SettingsTest, MissingKeysKeepTheirDefaults) {
    // The SEVolume under [Other] must not count; only keys in [Option] are read, so it stays at
    // 50.
    WriteSettings("[Option]\r\nBGMVolume=30\r\n[Other]\r\nSEVolume=1\r\n");
    LoadSettings();
    EXPECT_EQ(CurrentSettings().SEVolume, 50);
    EXPECT_EQ(CurrentSettings().BGMVolume, 30);
    EXPECT_EQ(CurrentSettings().MesWait, 2);
}

TEST_F(SettingsTest, OnlyWindowModeOneIsAWindow) {
    struct Case {
        const char* line;
        bool windowed;
    };
    // Without the key the default, a window, holds. Once the key is there, anything that does not
    // read as 1 means full screen, including text that is no number; blanks around the value are
    // ignored.
    const Case cases[] = {
        {"", true},
        {"WindowMode=1\r\n", true},
        {"WindowMode=0\r\n", false},
        {"WindowMode=2\r\n", false},
        {"WindowMode=-1\r\n", false},
        {"WindowMode=yes\r\n", false},
        {"WindowMode= 1 \r\n", true},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[Option]\r\n") + c.line);
        LoadSettings();
        EXPECT_EQ(CurrentSettings().windowed, c.windowed) << c.line;
    }
}

TEST_F(SettingsTest, WriteSettingStoresDecimalTextThatLoadsBack) {
    // With no file yet, the write creates it together with the section header, using CRLF line
    // ends.
    WriteSetting("SEVolume", 80);
    ASSERT_TRUE(FinishSettingWrites());
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "[Option]\r\nSEVolume=80\r\n");
    WriteSetting("WindowMode", 0);
    WriteSetting("MesWait", -3);
    // An existing key is changed where it stands, and new keys are added below in the order they
    // were set. SEVolume thus stays on the first line.
    WriteSetting("SEVolume", 100);
    ASSERT_TRUE(FinishSettingWrites());
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "[Option]\r\nSEVolume=100\r\nWindowMode=0\r\nMesWait=-3\r\n");
    LoadSettings();
    EXPECT_EQ(CurrentSettings().SEVolume, 100);
    EXPECT_EQ(CurrentSettings().MesWait, -3);
    EXPECT_FALSE(CurrentSettings().windowed);
}

TEST_F(SettingsTest, WriteSettingKeepsTheRestOfAHandEditedFile) {
    // Bare LF line ends, spaces around the equals sign and both comments have to survive; only the
    // 20 becomes 25.
    const std::string before = "; my settings\n[Option]\nSEVolume = 10 ; quiet\nBGMVolume=20\n";
    WriteSettings(before);
    WriteSetting("BGMVolume", 25);
    ASSERT_TRUE(FinishSettingWrites());
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "; my settings\n[Option]\nSEVolume = 10 ; quiet\nBGMVolume=25\n");
    EXPECT_EQ(CurrentSettings().BGMVolume, 50);  // memory is the caller's business
    LoadSettings();
    EXPECT_EQ(CurrentSettings().SEVolume, 10);  // "10 ; quiet" reads as 10
}

TEST_F(SettingsTest, WriteSettingFailsWhenTheFolderIsMissing) {
    platform::SetExeDirForTesting(folder.Engine("missing"));
    WriteSetting("SEVolume", 1);
    EXPECT_FALSE(FinishSettingWrites());
    // A null key queues nothing. The true result also shows that the failure before it was not
    // carried over.
    WriteSetting(nullptr, 1);
    EXPECT_TRUE(FinishSettingWrites());
}

// The file is written by a thread of its own; what the frame loop relies on.
TEST_F(SettingsTest, WritesLandInTheOrderTheyWereSetWithTheLatestValueOfEachKey) {
    for (int volume = 0; volume <= 100; volume += 10) {
        WriteSetting("SEVolume", volume);
        // Set midway, yet written second: a key keeps the place of its first write, while its
        // value is the last one set, here 100 for SEVolume.
        if (volume == 50) WriteSetting("BGMVolume", 7);
    }
    ASSERT_TRUE(FinishSettingWrites());
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "[Option]\r\nSEVolume=100\r\nBGMVolume=7\r\n");
}

TEST_F(SettingsTest, ValuesStillWaitingAreWrittenWhenThePlayerEnds) {
    for (int wait = 0; wait < 20; ++wait) WriteSetting("MesWait", wait);
    // Nothing waited for the thread before this, so the reset itself has to let the queued values
    // reach the file; the last one is 19.
    ResetState();
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "[Option]\r\nMesWait=19\r\n");
}

TEST_F(SettingsTest, AFailedWriteIsReportedOnceAtAFrameEndAfterIt) {
    platform::SetExeDirForTesting(folder.Engine("missing"));
    // Empties the list first, so that the single trouble counted below comes from this write.
    platform::TakeFileTroubles();
    WriteSetting("SEVolume", 1);
    // Waits on the writer directly, so the failure is still there for ReportSettingWrites to pass
    // on.
    State().settingWrites->Finish();
    ReportSettingWrites();
    const std::vector<platform::FileTrouble> troubles = platform::TakeFileTroubles();
    ASSERT_EQ(troubles.size(), 1u);
    EXPECT_EQ(troubles[0].sjisPath, SettingsPath());
    EXPECT_NE(troubles[0].error, 0);
    // A second report without a new failure adds nothing, so a frame loop can call this every
    // frame without repeating the notice.
    ReportSettingWrites();
    EXPECT_TRUE(platform::TakeFileTroubles().empty());
}

}  // namespace
}  // namespace sorivane::engine
