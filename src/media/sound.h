// Sound playback. With no audio device the sounds play in silence (through
// SDL's dummy driver), so they still end when they would have ended.
#pragma once

#include <cstddef>

namespace sorivane::media {

enum PlayType { kPlayWait = 0, kPlayBackground = 1, kPlayLoop = 3 };

// WAV, Ogg Vorbis or MP3 bytes. The bytes are copied or referenced as the
// format needs; the caller may free them after PendingAsyncLoads() is 0.
// -1 when they cannot be decoded.
int CreateSoundFromMemory(const void* bytes, std::size_t size);
// Plays from the start (a sound that is playing starts over). kPlayWait
// blocks until the sound ends; kPlayLoop repeats until stopped. -1 for a
// handle that is no sound.
int PlaySound(int handle, int playType);
int StopSound(int handle);
// 1 while playing, 0 when not, -1 for a handle that is no sound.
int IsSoundPlaying(int handle);
// 0..255, at once, also for a sound that is playing.
int SetSoundVolume(int volume, int handle);

}  // namespace sorivane::media
