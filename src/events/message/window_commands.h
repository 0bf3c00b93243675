// The message records that steer the message window instead of showing a
// text: which layers are the window and the plate, auto-skip, and the
// reveal speed. Each finishes in the frame it runs.
#pragma once

#include "engine/event.h"

namespace sorivane::engine {
class Project;
}

namespace sorivane::events {

class Message;

// The parameter names, and the values they take.
inline constexpr char kEnable[] = "Enable";
inline constexpr char kAutoSkip[] = "AutoSkip";
inline constexpr char kNameLayer[] = "NameLayer";
inline constexpr char kMessageLayer[] = "MessageLayer";
inline constexpr char kWait[] = "Wait";
inline constexpr char kTrue[] = "TRUE";
inline constexpr char kFalse[] = "FALSE";
inline constexpr char kChange[] = "CHANGE";
inline constexpr char kUp[] = "UP";
inline constexpr char kDown[] = "DOWN";

// The longest reveal delay "Wait" "UP" goes to (a number may go beyond).
constexpr int kLongestStepWait = 9;

// The record names one of the five commands (whatever its value).
bool HasWindowCommand(const engine::Event& record);

// Runs the first command of the record that matches; false when none does
// (the record is then a text message). `shared` may be null.
bool RunWindowCommand(const engine::Event& record, Message* shared, engine::Project& project);

}  // namespace sorivane::events
