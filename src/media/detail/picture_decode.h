// Turning encoded picture bytes into pixels and pixels into textures.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace sorivane::media::detail {

struct PackSource;

// PNG, BMP, JPEG or GIF bytes -> a 32-bit ARGB surface (colour keys become
// transparency). Null when the bytes are not a picture of those four
// formats (SVG, XPM and the like are refused). Safe on any thread.
SDL_Surface* DecodePicture(const void* bytes, std::size_t size);
// The same from a stream, which it closes.
SDL_Surface* DecodePicture(SDL_RWops* stream);
// The same from a pack entry, read from the pack file (not its mapping), so
// that a pack cut short since it was mapped gives null instead of a fault.
SDL_Surface* DecodePackSource(const PackSource& source);

// Decodes attempted so far, on any thread (benchmarks and tests).
long long DecodeCount();

// A static texture with alpha blending from an ARGB surface (main thread).
// The surface stays the caller's.
SDL_Texture* UploadPicture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace sorivane::media::detail
