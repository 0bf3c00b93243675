// An event made for tests: returns the action codes it is given, records
// what the runner asked of it, and can take the mouse.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"

namespace sorivane::testing {

// A test sets the public fields to script the event, the runner calls the overrides, and the
// counters and the log then show what was called and in which order.
class ScriptedEvent final : public engine::Event {
public:
    explicit ScriptedEvent(std::string name, std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log) {}

    void Begin(bool restoring) override {
        ++begins;
        Note("begin");
        Event::Begin(restoring);
        // Takes the flag as it is now, so a test has to set it before Begin is called.
        SetResident(residentAfterBegin);
    }
    engine::ActionCode Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) override {
        ++runs;
        Note("run");
        // Runs before codes is looked at, so the callback can still add the code that this very
        // call returns.
        if (onRun) onRun();
        if (codes.empty()) return finalCode;
        const engine::ActionCode code = codes.front();
        codes.pop_front();
        return code;
    }
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override {
        ++inputs;
        Note("input");
        if (onInput) onInput(project, set, sequence);
        // Takes the input only if no other event has done so yet. The return value is kNoInput
        // either way; only taken shows the difference.
        if (takesInput && taken != nullptr && *taken == nullptr) {
            *taken = this;
            Note("took");
        }
        return engine::kNoInput;
    }
    int Kind() const override { return kind; }
    bool OwnsMouse() const override { return ownsMouse; }

    engine::RunnerRequest& Block() { return RequestBlock(); }

    // Codes Run returns in turn; finalCode once they are used up.
    std::deque<engine::ActionCode> codes;
    engine::ActionCode finalCode = engine::kStay;
    std::function<void()> onRun;
    std::function<void(engine::Project&, engine::SequenceSet&, engine::Sequence&)> onInput;
    bool residentAfterBegin = false;
    bool takesInput = false;
    bool ownsMouse = false;
    int kind = 0;
    int begins = 0;
    int runs = 0;
    int inputs = 0;

private:
    void Note(const char* what) {
        if (log_ != nullptr) log_->push_back(name_ + ":" + what);
    }
    std::string name_;
    // Not owned, and may be null, in which case only the counters record. Events sharing one log
    // leave entries such as "e0:run" in call order.
    std::vector<std::string>* log_;
};

}  // namespace sorivane::testing
