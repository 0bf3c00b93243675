// Textures of pack pictures that let their pixels go, kept a short while for
// the next picture of the same size. Making a texture clears all its memory
// (and, in system memory, touches every page afresh), which costs about as
// much as decoding the picture; while a story changes backgrounds quickly,
// as in a skip, the same few sizes come and go.
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

// A picture's static texture it no longer needs (the budget trim). Kept if
// the pool has room, else destroyed.
void ReturnTexture(SDL_Texture* texture);

// A kept static ARGB8888 texture of exactly this size, drawn as new (blend,
// alpha and colour modulation reset), or nullptr. UploadPicture asks first.
SDL_Texture* TakeTexture(int width, int height);

// Destroys the kept textures: on a frame that changes nothing (the memory
// goes back while the screen rests), when the device lost its textures, and
// at MediaEnd before the renderer goes.
void EmptyTexturePool();

}  // namespace sorivane::media::detail
