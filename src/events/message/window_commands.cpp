#include "events/message/window_commands.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/project.h"
#include "engine/settings.h"
#include "events/message/message.h"

namespace sorivane::events {

namespace {

// The window text is rebuilt by the next text message's Begin; emptying the
// source only keeps a stale text from being begun again.
void ForgetText(Message* shared) {
    if (shared != nullptr) shared->SetSource(std::string());
}

// The record takes the key and, when the current sequence has that layer,
// the whole layer; otherwise it keeps the rest of what it held.
void AssignLayer(engine::Layer& record, int key, engine::Project& project) {
    record.key = key;
    if (engine::Sequence* sequence = project.CurrentSequence()) engine::ReadLayer(sequence->layers, record);
}

void SetStepWait(const engine::Event& record) {
    int& wait = engine::CurrentSettings().MesWait;
    if (record.ParamIs(kWait, kUp)) {
        // Stepped without overflow from any number the file held.
        wait = wait >= kLongestStepWait ? kLongestStepWait : wait + 1;
    } else if (record.ParamIs(kWait, kDown)) {
        wait = wait <= 0 ? 0 : wait - 1;
    } else {
        wait = record.GetNumber(kWait);
    }
    engine::WriteSetting("MesWait", wait);
}

}  // namespace

bool HasWindowCommand(const engine::Event& record) {
    for (const char* name : {kMessageLayer, kNameLayer, kEnable, kAutoSkip, kWait}) {
        if (record.HasParam(name)) return true;
    }
    return false;
}

bool RunWindowCommand(const engine::Event& record, Message* shared, engine::Project& project) {
    bool& skipping = engine::State().SkipMode;
    if (record.ParamIs(kEnable, kTrue) || record.ParamIs(kEnable, kFalse)) {
        ForgetText(shared);
    } else if (record.ParamIs(kAutoSkip, kTrue)) {
        skipping = true;
    } else if (record.ParamIs(kAutoSkip, kFalse)) {
        skipping = false;
        ForgetText(shared);
    } else if (record.ParamIs(kAutoSkip, kChange)) {
        skipping = !skipping;
    } else if (record.HasParam(kNameLayer)) {
        AssignLayer(engine::MessageWindow().NameLayerRecord, record.GetNumber(kNameLayer), project);
        ForgetText(shared);
    } else if (record.HasParam(kMessageLayer)) {
        AssignLayer(engine::MessageWindow().MessageLayerRecord, record.GetNumber(kMessageLayer), project);
        ForgetText(shared);
    } else if (record.HasParam(kWait)) {
        SetStepWait(record);
    } else {
        return false;
    }
    return true;
}

}  // namespace sorivane::events
