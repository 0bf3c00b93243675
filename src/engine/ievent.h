// The interface through which the runner, the loader and the save code drive
// every script event. The operations stand in the order of the event table.
#pragma once

#include <string>
#include <vector>

#include "engine/event_param.h"
#include "engine/runner_request.h"

namespace sorivane::engine {

class Project;
class SequenceSet;
class Sequence;

class IEvent {
public:
    virtual ~IEvent() = default;

    // One frame of the event. Called by the runner for the current event and
    // for every resident event.
    virtual ActionCode Run(Project& project, SequenceSet& set, Sequence& sequence) = 0;
    // Called with false when the event becomes current (also by a jump and by
    // the restore of a saved game), with true when another event runs it (a
    // button its definition, an import the imported sequence) or the scene
    // is rebuilt around it (the device restore, a loaded game's buttons).
    virtual void Begin(bool restoring) = 0;
    // The data that goes with the action code.
    virtual RunnerRequest* Request() = 0;
    virtual int Kind() const = 0;
    virtual void ParseParams(const std::string& text) = 0;
    virtual bool IsResident() const = 0;
    // Whether the event runs now (inside a branch arm that is not taken, no).
    virtual bool IsActive() const = 0;
    // The value of the first parameter `name` of the newest EventStack entry.
    virtual const std::string* StackParam(const std::string& name) const = 0;
    virtual void SetSource(const std::string& text) = 0;
    // Mouse handling for this frame. *taken is the frame's input owner: an
    // event that reacts stores itself there; later events leave the mouse alone
    // when they find it set.
    virtual InputReport HandleInput(IEvent** taken, Project& project, SequenceSet& set,
                                    Sequence& sequence) = 0;
    virtual bool HasParam(const std::string& name) const = 0;
    virtual const std::vector<EventParam>& Params() const = 0;
    virtual const std::string& ChapterName() const = 0;
    virtual const std::string& SequenceName() const = 0;
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    // The loader places every event it creates.
    virtual void SetPlace(const std::string& chapter, const std::string& sequence, int index) = 0;
    // Records "Result" (0 FALSE, 1 TRUE, 2 FalseControl, 3 FalseBranch) and puts
    // the event at the front of the EventStack.
    virtual void PushResult(int which) = 0;
    // Whether the event, while it runs, is a screen laid over the whole scene
    // (the backlog): the runner then hands it the mouse before any other
    // event, and the events beneath find the mouse taken. Events that run
    // others in place answer for the one they run.
    virtual bool OwnsMouse() const = 0;
};

}  // namespace sorivane::engine
