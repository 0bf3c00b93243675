// Sequences of real events built from record texts (UTF-8, turned into
// Shift-JIS) in one chapter "c", run frame by frame through the runner.
// Each sequence ends in an endless wait, so a run stops there.
#pragma once

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/project.h"
#include "project/event_factory.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::testing {

// Record texts.
inline std::string VarRecord(const std::string& name, const std::string& operation,
                             const std::string& kind, const std::string& value) {
    return "<<VAR>>\nVarName:" + name + "\nOperation:" + operation + "\nKind:" + kind + "\nValue:" + value;
}
// Adds 1 to a local variable: shows that (and how often) a place ran.
inline std::string CountRecord(const std::string& name) { return VarRecord(name, "ADD", "CONST", "1"); }
inline std::string Condition(const std::string& name, const std::string& term, const std::string& kind,
                             const std::string& value) {
    return "\nVarName:" + name + "\nTerm:" + term + "\nKind:" + kind + "\nValue:" + value;
}
inline std::string BranchOpen(const std::string& condition) { return "<<BRANCH>>\n■:BRANCHSTART" + condition; }
inline std::string BranchCase(const std::string& result) { return "<<BRANCH>>\n□:" + result; }
inline std::string BranchClose() { return "<<BRANCH>>\n◆:BRANCHEND"; }
inline std::string LoopOpen(const std::string& condition) { return "<<CONTROL>>\n■:CONTROL-WHILE" + condition; }
inline std::string LoopBreak() { return "<<CONTROL>>\n■:CONTROL-BREAK"; }
inline std::string LoopClose() { return "<<CONTROL>>\n◆:CONTROLEND"; }

class FlowScene : public MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        project.AddChapter("c", "root", {});
        set = &project.ChapterSequences("c");
    }

    // Adds the sequence and makes it current.
    engine::Sequence& Sequence(const std::string& name, const std::vector<std::string>& records) {
        engine::Sequence& sequence = set->AddSequence(name, "", {});
        int index = 0;
        for (const std::string& record : records) Place(sequence, record, index++);
        Place(sequence, "<<WAIT>>\nWaitTime:INFINITY", index);
        return sequence;
    }

    // Frames until the current sequence stands on its final wait; false
    // when it does not get there.
    bool RunToEnd(int maxFrames = 400) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            const engine::Sequence* current = project.CurrentSequence();
            if (current->ScCounter == static_cast<int>(current->Events().size()) - 1) return true;
            project.Frame();
        }
        return false;
    }

    engine::IEvent& EventAt(engine::Sequence& sequence, int index) { return *sequence.Events().at(index); }

    static bool FlowActive() { return engine::State().FlowActive; }
    static std::size_t StackSize() { return engine::State().EventStack.size(); }

    GameFolder game;
    engine::Project project;
    engine::SequenceSet* set = nullptr;

private:
    void Place(engine::Sequence& sequence, const std::string& record, int index) {
        auto event = project::MakeEvent(Sjis(record));
        ASSERT_NE(event, nullptr) << record;
        event->SetPlace("c", sequence.name, index);
        sequence.AddEvent(std::move(event));
    }
};

}  // namespace sorivane::testing
