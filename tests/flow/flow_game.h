// A loaded game of several chapters for jump and import tests: sequences
// are built from record texts (UTF-8, turned into Shift-JIS) and scripted
// events made for the game the state home holds (as the player's System
// is), and run frame by frame through that game's own project.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/project.h"
#include "project/event_factory.h"
#include "support/game_folder.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::testing {

inline std::string CallRecord(const std::string& chapter, const std::string& sequence, int counter,
                              const std::string& mode = "") {
    std::string record = "<<MOVE>>\nToChapterName:" + chapter + "\nToSequenceName:" + sequence +
                         "\nToScCounter:" + std::to_string(counter);
    if (!mode.empty()) record += "\nMode:" + mode;
    return record;
}
inline std::string ReturnRecord() { return "<<MOVE>>\nBACKREFERENCE:"; }
inline std::string ImportRecord(const std::string& chapter, const std::string& sequence) {
    return "<<IMPORT>>\nChapterName:" + chapter + "\nSequenceName:" + sequence;
}

// A game folder and a loaded game with one chapter, c, for the save and
// restore tests; each adds the sequences it needs.
class OneChapterGame : public MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        engine::State().game = std::make_unique<engine::Game>();
        game_ = engine::State().game.get();
        game_->project.AddChapter("c", "root", {});
    }

    GameFolder folder_;
    engine::Game* game_ = nullptr;
};

class FlowGame : public MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        engine::State().game = std::make_unique<engine::Game>();
        loadedGame = engine::State().game.get();
        project = &loadedGame->project;
    }

    // Adds a chapter (when new) and an empty sequence in it, and makes both
    // current: the sequence made last is the one that plays.
    engine::Sequence& AddSequence(const std::string& chapter, const std::string& name) {
        if (project->FindChapter(chapter) == nullptr) project->AddChapter(chapter, "root", {});
        project->SelectChapter(chapter);
        engine::Sequence& sequence = project->ChapterSequences(chapter).AddSequence(name, "", {});
        chapterOf_[&sequence] = chapter;
        return sequence;
    }

    engine::IEvent& Place(engine::Sequence& sequence, const std::string& record) {
        auto event = project::MakeEvent(Sjis(record), loadedGame);
        EXPECT_NE(event, nullptr) << record;
        return Put(sequence, std::move(event));
    }

    // A scripted event that finishes in its frame unless told otherwise.
    ScriptedEvent& Script(engine::Sequence& sequence, const std::string& name, bool resident = false) {
        auto event = std::make_unique<ScriptedEvent>(name, &log);
        event->finalCode = engine::kNext;
        event->residentAfterBegin = resident;
        ScriptedEvent& raw = *event;
        Put(sequence, std::move(event));
        return raw;
    }

    void Play(const std::string& chapter, const std::string& sequence) {
        project->SelectChapter(chapter);
        project->ChapterSequences(chapter).SelectSequence(sequence);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) project->Frame();
    }

    // "chapter/sequence#counter" of what plays now.
    std::string Where() {
        engine::Sequence* current = project->CurrentSequence();
        return project->CurrentChapterName() + "/" + current->name + "#" + std::to_string(current->ScCounter);
    }

    static std::deque<engine::IEvent*>& Stack() { return engine::State().EventStack; }

    GameFolder game;
    engine::Game* loadedGame = nullptr;
    engine::Project* project = nullptr;
    std::vector<std::string> log;

private:
    std::map<const engine::Sequence*, std::string> chapterOf_;

    engine::IEvent& Put(engine::Sequence& sequence, std::unique_ptr<engine::IEvent> event) {
        engine::IEvent& raw = *event;
        event->SetPlace(chapterOf_[&sequence], sequence.name, static_cast<int>(sequence.Events().size()));
        sequence.AddEvent(std::move(event));
        return raw;
    }
};

}  // namespace sorivane::testing
