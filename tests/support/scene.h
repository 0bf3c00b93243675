// A one-chapter, one-sequence project of scripted events for runner tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/project.h"
#include "support/scripted_event.h"

namespace sorivane::testing {

struct Scene {
    explicit Scene(int eventCount) {
        project.AddChapter("c", "root", {});
        set = &project.ChapterSequences("c");
        sequence = &set->AddSequence("s", "", {});
        for (int i = 0; i < eventCount; ++i) Add("e" + std::to_string(i));
    }

    // A resident event must say so before it is added: the first event of a
    // sequence is begun as it is added.
    ScriptedEvent& Add(const std::string& name, bool resident = false) {
        auto event = std::make_unique<ScriptedEvent>(name, &log);
        event->residentAfterBegin = resident;
        ScriptedEvent* raw = event.get();
        events.push_back(raw);
        sequence->AddEvent(std::move(event));
        return *raw;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) project.Frame();
    }

    engine::Project project;
    engine::SequenceSet* set = nullptr;
    engine::Sequence* sequence = nullptr;
    std::vector<ScriptedEvent*> events;
    std::vector<std::string> log;
};

}  // namespace sorivane::testing
