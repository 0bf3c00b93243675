// Turning encoded picture bytes into pixels and pixels into textures.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace sorivane::media::detail {

// PNG, BMP, JPEG or GIF bytes -> a 32-bit ARGB surface (colour keys become
// transparency). Null when the bytes are not a picture of those four
// formats (SVG, XPM and the like are refused). Safe on any thread.
SDL_Surface* DecodePicture(const void* bytes, std::size_t size);
// The same from a stream, which it closes.
SDL_Surface* DecodePicture(SDL_RWops* stream);

// A static texture with alpha blending from an ARGB surface (main thread).
// The surface stays the caller's.
SDL_Texture* UploadPicture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace sorivane::media::detail
