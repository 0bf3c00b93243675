/*
 * Turns an event's action code into a cursor move, a layer transfer or a sound request, and
 * handles sound in two steps. ApplySoundRequest stops sounds at once but only notes what to start;
 * StartSound, called by Sequence::Update after drawing, plays it. Codes of resident events are
 * applied before that call and the current event's after it, so the latter's sound waits for the
 * next frame's end.
 */
#include "engine/runner.h"

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/layers.h"
#include "engine/project.h"
#include "engine/settings.h"
#include "media/sound.h"

namespace sorivane::engine {

void Apply(ActionCode code, SequenceSet& set, IEvent* event) {
    Sequence* sequence = set.Current();
    if (sequence == nullptr) return;
    if (code == kNext) {
        sequence->Next();
        return;
    }
    if (code == kBack) {
        sequence->Back();
        return;
    }
    if (event == nullptr) return;
    const RunnerRequest* request = event->Request();
    if (request == nullptr) return;
    switch (code) {
        case kPutLayer:
            if (request->layerIn != nullptr) PutLayer(sequence->layers, *request->layerIn);
            break;
        case kReadLayer:
            if (request->layerOut != nullptr) ReadLayer(sequence->layers, *request->layerOut);
            break;
        case kPutLayers:
            if (request->layerListIn != nullptr) {
                for (const Layer& layer : *request->layerListIn) PutLayer(sequence->layers, layer);
            }
            break;
        case kFillLayers:
            if (request->layerListOut != nullptr) FillLayers(sequence->layers, *request->layerListOut);
            break;
        case kApplySound:
            if (request->sound != nullptr) ApplySoundRequest(*request->sound, *sequence);
            break;
        // kStay, kStopFrame and kStopResidents end here, as they need nothing from the request.
        default:
            break;
    }
}

void ApplySoundRequest(const SoundRequest& request, Sequence& sequence) {
    SequenceSound& sound = sequence.sound;
    if (request.isBgm) {
        if (request.handle == -1) {
            StopAllBgm(sound);
            return;
        }
        // There is one music slot: a second request before StartSound replaces the first.
        sound.bgmHandle = request.handle;
        sound.bgmStarted = false;
        sound.bgmPlayType = request.playType;
        return;
    }
    if (request.handle == -1) {
        media::StopSound(sound.seHandle);
        sound.seStarted = true;
        return;
    }
    sound.seHandle = request.handle;
    sound.seStarted = false;
    sound.sePlayType = request.playType;
}

void StopAllBgm(SequenceSound& sound) {
    if (const Game* game = CurrentGame()) {
        for (const auto& [name, handle] : game->bgm) {
            if (media::IsSoundPlaying(handle) == 1) media::StopSound(handle);
        }
    }
    // Also cancels a start still pending, since StartSound plays only when this is false.
    sound.bgmStarted = true;
}

// The cast cuts the fraction: 50 gives 127.5 and so 127, 100 gives 255.
int MediaVolume(int percent) { return static_cast<int>(percent / 100.0 * 255.0); }

void StartSound(SequenceSound& sound) {
    const Settings& settings = CurrentSettings();
    EngineState& state = State();
    if (!sound.bgmStarted) {
        media::SetSoundVolume(MediaVolume(settings.BGMVolume), sound.bgmHandle);
        media::PlaySound(sound.bgmHandle, sound.bgmPlayType);
        sound.bgmStarted = true;
        // Held in the engine state, so another sequence with no music pending still adjusts the
        // volume of this handle.
        state.CurrentBgm = sound.bgmHandle;
    } else if (state.CurrentBgm != -1) {
        media::SetSoundVolume(MediaVolume(settings.BGMVolume), state.CurrentBgm);
    }
    if (!sound.seStarted) {
        // Unlike music, an effect already started is not adjusted here; a changed setting applies
        // at the next start.
        media::SetSoundVolume(MediaVolume(settings.SEVolume), sound.seHandle);
        media::PlaySound(sound.seHandle, sound.sePlayType);
        sound.seStarted = true;
    }
}

}  // namespace sorivane::engine
