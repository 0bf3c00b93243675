// A named list of events with its cursor, resident events, layers and sound.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ievent.h"
#include "engine/layer.h"

namespace sorivane::engine {

class Project;
class SequenceSet;

// Pending and playing music and sound effect. A started flag of false means:
// start that handle at the end of this frame.
struct SequenceSound {
    int bgmPlayType = 0;
    bool bgmStarted = true;
    int bgmHandle = -1;
    int sePlayType = 0;
    bool seStarted = true;
    int seHandle = -1;
};

// Records of a sequence that the loader has read and checked but not yet
// made into events. The sequence makes them when its events are first asked
// for, so a game's start-up does not grow with the script it never runs.
class WaitingRecords {
public:
    virtual ~WaitingRecords() = default;
    // Appends the events of the records, placed, in order; called once.
    virtual void AppendEvents(std::vector<std::unique_ptr<IEvent>>* events) = 0;
};

class Sequence {
public:
    Sequence(std::string name, std::string secondName, std::vector<std::string> headerLines);

    // Appends an event; the first event of a sequence is begun at once.
    void AddEvent(std::unique_ptr<IEvent> event);
    // The loader hands over the records after the events it made; they are
    // made when Events() is first called. Not begun: only the first event of
    // a sequence is begun when it is added.
    void AddWaitingRecords(std::unique_ptr<WaitingRecords> records);
    // Every event of the sequence, the waiting records made into events
    // first. The vector itself stays where it is: a pointer to it lasts as
    // long as the sequence.
    std::vector<std::unique_ptr<IEvent>>& Events();
    const std::vector<std::unique_ptr<IEvent>>& Events() const;

    // One frame of this sequence: input, the current event, the resident
    // events, drawing and sound. Returns the current event's action code
    // (kStopFrame when a resident event ended the frame).
    ActionCode Update(SequenceSet& set, Project& project);

    // Move the cursor and begin the event under it; past the last event it
    // loops to 0, stopping the music and clearing the layers.
    void Next();
    void Back();
    // Used by jumps and loops; 0 also empties the resident list.
    void SetCounter(int counter);

    // The event under the cursor, or null when the cursor is out of range.
    IEvent* CurrentEvent();

    // Resident list changes that must end a resident pass in progress.
    void ClearResident();
    void RemoveResident(IEvent* event);
    // A jump that carries the display over hands the caller's list on.
    void ReplaceResident(const std::list<IEvent*>& list);
    // An imported resident event joins the list; consecutive duplicates go.
    void AppendResidentOnce(IEvent* event);
    bool IsResidentListed(const IEvent* event) const;

    std::string name;
    std::string secondName;
    std::vector<std::string> headerLines;
    int ScCounter = 0;
    std::list<IEvent*> resident;
    std::map<int, IEvent*> layerOwners;
    LayerTable layers;
    SequenceSound sound;

private:
    void MakeWaitingEvents() const;
    void BeginCurrentIfActive();
    // The event that owns the mouse this frame, newest resident first, then
    // the current event when it takes input; null when none does.
    IEvent* MouseOwnerOnTop();
    // Bumped whenever the resident list loses entries other than through
    // the pass itself, so neither the input pass nor the resident pass
    // walks a dead iterator.
    unsigned residentEpoch_ = 0;
    // Made on first use, also through a const sequence (the look-ahead reads
    // the events ahead): what a script sees is the same either way.
    mutable std::vector<std::unique_ptr<IEvent>> events_;
    mutable std::unique_ptr<WaitingRecords> waiting_;
};

}  // namespace sorivane::engine
