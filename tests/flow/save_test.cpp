/*
 * Runs saves against a small game and checks the slot files they leave, either through the SAVE
 * event, as a script does, or by calling SaveGame with a slot name. A test first fills the
 * fixture's sequence, the shared engine state and the game's name tables, since these are what the
 * save gathers from. The result is then read back as a full record, as the short summary, or as a
 * count of files in the save folder.
 */
#include "flow/save.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/texts.h"
#include "flow/flow_game.h"
#include "flow/save_game.h"
#include "flow/save_file.h"
#include "flow/slot_summary.h"
#include "media/image.h"
#include "media/screen.h"
#include "project/event_factory.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::flow {
namespace {

// One save covers each filter at once: entries that have to be dropped stand beside ones that have
// to be kept, so a filter that lets too much through shows up as an extra element.
TEST_F(SaveTest, ASaveWritesThePlaceLayersMusicButtonsStackVariablesAndWindowLayers) {
    const int room = testing::MakePicture(800, 600, 0xFF204080);
    game_->img["room.png"] = room;
    // The sequence knows its music by handle alone. The save has to search this table for 77 to
    // get the name m1.ogg.
    game_->bgm["m1.ogg"] = 77;
    sequence_->sound.bgmHandle = 77;
    Layer(10, room, 255);
    Layer(20, testing::MakePicture(4, 4, 0xFFFFFFFF), 255);  // in no table: written without a name
    Layer(engine::kSystemLayerKey, room, 255);                // the player's own: never saved
    game_->AddBacklog("Good morning.");

    // Of these four residents the first alone is saved. The second is in the option chapter, the
    // third is not of Type SYSTEM and the fourth is no button.
    sequence_->resident.push_back(&Placed("c", 3, engine::kind::kButton, "Type:SYSTEM"));
    sequence_->resident.push_back(&Placed(engine::texts::kOptionChapter, 1, engine::kind::kButton, "Type:SYSTEM"));
    sequence_->resident.push_back(&Placed("c", 4, engine::kind::kButton, "Type:NORMAL"));
    sequence_->resident.push_back(&Placed("c", 5, engine::kind::kSelect, "Type:SYSTEM"));
    // A result of -1 is saved as an empty text and 1 as TRUE. The entry between them is left out
    // because it belongs to the option chapter.
    Placed("c", 7, engine::kind::kMove, "").PushResult(-1);  // no Result
    Placed(engine::texts::kOptionChapter, 8, engine::kind::kMove, "").PushResult(-1);
    Placed("c", 9, engine::kind::kBranch, "").PushResult(1);
    engine::State().LocalVars = {{"b", "2"}, {"a", "1"}};
    engine::MessageWindow().NameLayerRecord.key = 900;
    engine::MessageWindow().MessageLayerRecord.key = 901;

    EXPECT_EQ(RunSave("<<SAVE>>\nTarget:slot1"), engine::kNext);
    // If the render target stayed on the thumbnail, the drawing of the next frame would go there
    // instead of to the screen.
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);

    // This view points into the fixture's slotBytes_, so it has to be used before another ReadSlot
    // replaces those bytes.
    std::string_view thumbnail;
    const SaveRecord saved = ReadSlot("savedata/slot1.dat", &thumbnail);
    EXPECT_EQ(saved.chapter, "c");
    EXPECT_EQ(saved.sequence, "s");
    EXPECT_EQ(saved.ScCounter, 2);
    EXPECT_EQ(saved.bgmName, "m1.ogg");
    EXPECT_EQ(saved.lastMessage, "Good morning.");
    ASSERT_EQ(saved.layers.size(), 2u);
    EXPECT_EQ(saved.layers[0].key, 10);
    EXPECT_EQ(saved.layers[1].key, 20);
    // Names run parallel to the layers. Layer 20 keeps an empty entry, because dropping it would
    // shift the names of the layers after it.
    EXPECT_EQ(saved.imageNames, (std::vector<std::string>{"room.png", ""}));
    EXPECT_EQ(saved.residentButtons, (std::vector<PlaceRecord>{{"c", "s", 3}}));
    // Oldest first.
    EXPECT_EQ(saved.stack, (std::vector<StackRecord>{{"c", "s", 7, ""}, {"c", "s", 9, "TRUE"}}));
    EXPECT_EQ(saved.variables, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(saved.nameLayerKey, 900);
    EXPECT_EQ(saved.messageLayerKey, 901);
    EXPECT_NE(saved.date.find('/'), std::string::npos);

    // The thumbnail is a 95x70 picture of the layers; the save screens read it.
    const int picture = media::CreateImageFromMemory(thumbnail.data(), thumbnail.size());
    int width = 0;
    int height = 0;
    ASSERT_EQ(media::GetImageSize(picture, &width, &height), 0);
    EXPECT_EQ(width, 95);
    EXPECT_EQ(height, 70);
    EXPECT_EQ(testing::PixelAt(picture, 40, 30) & 0xFFFFFF, 0x204080u);
    SaveSlotSummary summary;
    ReadSlotSummary("slot1", summary);
    EXPECT_EQ(summary.lastMessage, "Good morning.");
    EXPECT_NE(summary.thumbnail, -1);
}

TEST_F(SaveTest, TheThumbnailDrawsLayerAlphaAndLeavesOutTheSystemLayers) {
    // White at alpha 128 of 255 over black gives 255 * 128 / 255 = 128 in each colour channel.
    Layer(10, testing::MakePicture(800, 600, 0xFFFFFFFF), 128);
    // The key after kSystemLayerKey is used here, so a filter that compares for equality with that
    // one key would fail.
    Layer(engine::kSystemLayerKey + 1, testing::MakePicture(800, 600, 0xFFFF0000), 255);
    std::vector<unsigned char> bmp;
    ASSERT_TRUE(CaptureThumbnailBmp(sequence_->layers, &bmp));
    const int picture = media::CreateImageFromMemory(bmp.data(), bmp.size());
    const std::uint32_t pixel = testing::PixelAt(picture, 47, 35);
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    // Half white over the cleared thumbnail, and none of the red system layer.
    EXPECT_NEAR(blue, 128, 3);
    EXPECT_EQ(red, blue);
    EXPECT_EQ(green, blue);
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);
}

TEST_F(SaveTest, AnEmptyGameSavesAndASecondSaveReplacesTheFirst) {
    EXPECT_EQ(RunSave("<<SAVE>>\nTarget:a"), engine::kNext);
    SaveRecord first = ReadSlot("savedata/a.dat");
    EXPECT_TRUE(first.layers.empty());
    EXPECT_TRUE(first.stack.empty());
    EXPECT_TRUE(first.variables.empty());
    EXPECT_EQ(first.lastMessage, "");
    EXPECT_EQ(first.bgmName, "");

    engine::State().LocalVars["x"] = "5";
    RunSave("<<SAVE>>\nTarget:a");
    RunSave("<<SAVE>>\nTarget:b");
    // The record is replaced as a whole: x was absent from the first save and is found after the
    // second.
    EXPECT_EQ(ReadSlot("savedata/a.dat").variables.at("x"), "5");
    EXPECT_TRUE(folder_.Exists("savedata/b.dat"));
    EXPECT_EQ(SaveFolderEntries(), 2u);  // no temporary file stays behind
}

TEST_F(SaveTest, WithoutTargetNothingIsWritten) {
    // The event still answers kNext, so a record without a target does not stop the script.
    EXPECT_EQ(RunSave("<<SAVE>>\nOther:a"), engine::kNext);
    EXPECT_EQ(SaveFolderEntries(), 0u);
}

TEST_F(SaveTest, ASlotNameThatIsNoPlainFileNameIsRefused) {
    // A valid slot file placed one folder above savedata, where "../x" would lead. A summary read
    // from it would show the date d instead of "untouched".
    const std::string outside = EncodeSlotFile(testing::MakeBmp(95, 70, 0xFF000000), "SaveDate:d\nLastMessage:m\n");
    folder_.Write("x.dat", outside);
    const char* const names[] = {
        "../x", "..\\x", "a/b", "sub\\x", "..", "a..b", "/tmp/x", "", "tab\there", "\x83",  // a lone lead byte
        "\x85\x40",  // a double-byte code that is no character
    };
    for (const char* name : names) {
        EXPECT_FALSE(SaveGame(*game_, name)) << name;
        SaveSlotSummary summary{"untouched", "untouched", -1};
        ReadSlotSummary(name, summary);
        EXPECT_EQ(summary.date, "untouched") << name;
    }
    // Common file systems allow 255 bytes in one name, so 300 letters cannot become a file.
    EXPECT_FALSE(SaveGame(*game_, std::string(300, 'a')));
    EXPECT_EQ(SaveFolderEntries(), 0u);
    EXPECT_EQ(folder_.Read("x.dat"), outside);
    // This is where the name sub\x would end up if its backslash were turned into a folder
    // separator.
    EXPECT_FALSE(folder_.Exists("savedata/sub/x.dat"));
}

TEST_F(SaveTest, NamesWithDoubleByteCharactersAreSlots) {
    // ソ is 0x83 0x5C: its second byte is no backslash.
    const std::string name = testing::Sjis("ソフト1");
    // Makes sure the name really holds the byte of a backslash. A check that goes byte by byte,
    // without pairing lead and second bytes, would refuse it.
    ASSERT_EQ(name[1], '\\');
    EXPECT_TRUE(SaveGame(*game_, name));
    // The slot is named in Shift-JIS, but the file on disk carries the same name in UTF-8.
    EXPECT_TRUE(folder_.Exists("savedata/ソフト1.dat"));
    EXPECT_EQ(SaveFolderEntries(), 1u);
}

}  // namespace
}  // namespace sorivane::flow
