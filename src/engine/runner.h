// Applying action codes and sound requests to a sequence.
#pragma once

#include "engine/ievent.h"
#include "engine/sequence.h"

namespace sorivane::engine {

class SequenceSet;

// Applies one action code to the set's current sequence with the request
// data of event (which may be null: then only cursor codes act).
void Apply(ActionCode code, SequenceSet& set, IEvent* event);
void ApplySoundRequest(const SoundRequest& request, Sequence& sequence);
// Stops every piece of music the game has that is playing.
void StopAllBgm(SequenceSound& sound);
// End of a frame: starts the pending music and sound effect at the set
// volumes, and keeps the playing music at the music volume.
void StartSound(SequenceSound& sound);
// A volume setting in percent as the 0..255 the media layer takes.
int MediaVolume(int percent);

}  // namespace sorivane::engine
