// Sound playback. With no audio device every call succeeds and does nothing.
#pragma once

#include <cstddef>

namespace sorivane::media {

enum PlayType { kPlayWait = 0, kPlayBackground = 1, kPlayLoop = 3 };

// WAV, Ogg Vorbis or MP3 bytes. The bytes are copied or referenced as the
// format needs; the caller may free them after PendingAsyncLoads() is 0.
// -1 when they cannot be decoded.
int CreateSoundFromMemory(const void* bytes, std::size_t size);
// Plays from the start. kPlayWait blocks until the sound ends.
int PlaySound(int handle, int playType);
int StopSound(int handle);
// 1 while playing.
int IsSoundPlaying(int handle);
// 0..255.
int SetSoundVolume(int volume, int handle);

}  // namespace sorivane::media
