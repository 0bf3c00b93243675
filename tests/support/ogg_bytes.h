// Ogg Vorbis bytes built in memory with libvorbisenc, for the streamed
// music tests.
#pragma once

#include <string>

namespace sorivane::testing {

// A sine tone of `milliseconds` at `rate` samples per second on `channels`
// channels, encoded at a low quality (small and quick to make).
std::string MakeOgg(int milliseconds, int rate = 22050, int channels = 1);

}  // namespace sorivane::testing
