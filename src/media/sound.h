// Sound playback. With no audio device the sounds play in silence (through
// SDL's dummy driver), so they still end when they would have ended.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/read_only_file.h"

namespace sorivane::media {

enum PlayType { kPlayWait = 0, kPlayBackground = 1, kPlayLoop = 3 };

// WAV, Ogg Vorbis or MP3 bytes; the caller may free them on return. Ogg
// Vorbis keeps a copy of its compressed bytes and is decoded as it plays,
// so memory does not grow with its length. Other formats are decoded whole.
// With SetAsyncLoad(1) both are done in the background (the handle is there
// at once and PendingAsyncLoads counts the load; playing it before it is
// done waits for it). -1 when the bytes cannot be decoded (known only later
// for a background load: the handle then plays nothing and PlaySound gives
// -1).
int CreateSoundFromMemory(const void* bytes, std::size_t size);
// The same for a pack entry (offset and size within the pack): in the
// background the sound worker also reads the bytes, so filing a game's
// music costs the main thread one small read per piece. -1 for a range
// outside the pack, and as above.
int CreateSoundFromPack(std::shared_ptr<const platform::ReadOnlyFile> pack, std::size_t offset, std::size_t size);
// Plays from the start (a sound that is playing starts over). kPlayWait
// blocks until the sound ends; kPlayLoop repeats until stopped. -1 for a
// handle that is no sound.
int PlaySound(int handle, int playType);
int StopSound(int handle);
// 1 while playing, 0 when not, -1 for a handle that is no sound.
int IsSoundPlaying(int handle);
// 0..255, at once, also for a sound that is playing.
int SetSoundVolume(int volume, int handle);
// Sound decodes still running in the background (PendingAsyncLoads adds
// them to the picture decodes).
int PendingSoundLoads();

}  // namespace sorivane::media
