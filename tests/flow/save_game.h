// The save tests' game: one chapter, c, with sequence s standing on event
// 2 of 5, and helpers to run a save record and read a slot back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "engine/layers.h"
#include "flow/flow_game.h"
#include "flow/save_file.h"
#include "project/event_factory.h"
#include "support/scripted_event.h"
#include "support/utf8_path.h"

namespace sorivane::flow {

// A game in chapter c, sequence s, standing on event 2 of 5.
class SaveTest : public testing::OneChapterGame {
protected:
    void SetUp() override {
        OneChapterGame::SetUp();
        sequence_ = &game_->project.ChapterSequences("c").AddSequence("s", "", {});
        for (int i = 0; i < 5; ++i) sequence_->AddEvent(std::make_unique<testing::ScriptedEvent>("e"));
        sequence_->ScCounter = 2;
    }

    // An event placed in the project for resident lists and the stack.
    testing::ScriptedEvent& Placed(const std::string& chapter, int index, int kind, const std::string& params) {
        auto event = std::make_unique<testing::ScriptedEvent>("placed");
        event->kind = kind;
        event->SetSource(params);  // Begin parses the parameters again
        event->ParseParams(params);
        event->SetPlace(chapter, "s", index);
        owned_.push_back(std::move(event));
        return *owned_.back();
    }

    void Layer(int key, int picture, int alpha) {
        engine::PutLayer(sequence_->layers, engine::Layer{key, 0, 0, 800, 600, alpha, picture, picture});
    }

    int RunSave(const std::string& record) {
        auto event = project::MakeEvent(testing::Sjis(record), game_);
        event->Begin(false);  // the runner begins an event as it becomes current
        return event->Run(game_->project, game_->project.ChapterSequences("c"), *sequence_);
    }

    SaveRecord ReadSlot(const std::string& file, std::string_view* thumbnailOut = nullptr) {
        slotBytes_ = folder_.Read(file);
        std::string_view thumbnail;
        std::string_view text;
        EXPECT_TRUE(SplitSlotFile(slotBytes_, &thumbnail, &text));
        SaveRecord record;
        EXPECT_EQ(ReadSaveText(text, record), SaveTextStatus::kComplete);
        if (thumbnailOut) *thumbnailOut = thumbnail;
        return record;
    }

    std::size_t SaveFolderEntries() const {
        const std::filesystem::path saves = testing::Utf8Path(folder_.Root() + "/savedata");
        if (!std::filesystem::exists(saves)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(saves),
                                                      std::filesystem::directory_iterator()));
    }

    engine::Sequence* sequence_ = nullptr;
    std::vector<std::unique_ptr<testing::ScriptedEvent>> owned_;
    std::string slotBytes_;
};

}  // namespace sorivane::flow
