// The one handle allocator for pictures, render targets and sounds, so that
// DeleteHandle can release any kind. Numbers start at 1 and are never reused
// during the process, also across MediaEnd and a new MediaInit: a stale
// handle held by the engine finds nothing instead of somebody else's picture.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/read_only_file.h"

namespace sorivane::media::detail {

// Where a picture filed from a pack decodes its pixels from, whenever it
// needs them again.
struct PackSource {
    std::shared_ptr<const platform::ReadOnlyFile> pack;
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string name;      // for the report of a damaged body (Shift-JIS)
    bool damaged = false;  // the body did not decode: draws nothing from then on
};

struct Picture {
    // Null while the pixels are still being decoded, for a picture whose
    // bytes could not be decoded (size 0x0), for a pack picture whose pixels
    // are not needed now, and for a render target nothing was drawn into.
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    bool withAlpha = true;
    // Set for a picture filed from a pack: its pixels can be dropped and
    // decoded again (picture_pixels.h).
    std::shared_ptr<PackSource> source;
    // When the pixels were last asked for (picture_pixels.h), for dropping
    // the longest unused first.
    std::uint64_t lastUse = 0;
    // For a render target without pixels of its own yet: the picture it
    // shows stretched over its whole size (-1: it is clear).
    int shows = -1;
    // The background decode whose result this picture waits for; 0 = none.
    std::uint64_t pendingDecode = 0;
    // A fingerprint of the pixels (see frame_print.h).
    std::uint64_t print = 0;
    // For a render target on a renderer without premultiplied blending: its
    // pixels with straight alpha, as of straightPrint (see premultiplied.h).
    SDL_Texture* straight = nullptr;
    std::uint64_t straightPrint = 0;
};

class MusicStream;
struct SoundLoad;

// One of chunk, stream and load is set (none when no mixer could be opened).
struct Sound {
    Mix_Chunk* chunk = nullptr;            // decoded whole (WAV, MP3)
    std::shared_ptr<MusicStream> stream;   // Ogg Vorbis, played from its compressed bytes
    std::shared_ptr<SoundLoad> load;       // still being read and opened or decoded in the background
    int channel = -1;                      // valid while the channel still belongs to us
    int volume = 255;
};

using Resource = std::variant<Picture, Sound>;

class HandleTable {
public:
    int Add(Resource resource);
    Resource* Find(int handle);
    Picture* FindPicture(int handle);
    Sound* FindSound(int handle);
    // Removes the record and gives it to the caller to release.
    std::unique_ptr<Resource> Take(int handle);
    // Every live handle, in creation order.
    std::vector<int> Live() const;
    // Releases nothing; forgets every record (MediaEnd). Numbering goes on.
    void Reset();

private:
    std::vector<std::unique_ptr<Resource>> slots_;  // handle - base_ - 1 -> record
    int base_ = 0;  // handles given out by earlier media sessions
};

HandleTable& Handles();

// Frees the SDL objects of a record.
void ReleaseResource(Resource& resource);

}  // namespace sorivane::media::detail
