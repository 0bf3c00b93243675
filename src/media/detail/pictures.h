// Helpers shared by the picture, render-target and text code.
#pragma once

#include <SDL.h>

#include "media/detail/async_decoder.h"
#include "media/detail/handles.h"

namespace sorivane::media::detail {

// Whether CreateImageFromMemory and RecreateImageFromMemory decode in the
// background (SetAsyncLoad).
bool& AsyncLoadEnabled();

// Finishes a picture whose decode is still under way, waiting for that one
// decode only, so that sizing never sees a half-loaded picture. Pack
// pictures know their size without it.
void FinishDecodeOf(int handle);

// The texture to draw for a handle, its pixels decoded first when needed
// (picture_pixels.h); null when the handle is no picture or has no pixels.
SDL_Texture* DrawableTexture(int handle);

// The texture of the current render target (the back buffer for -2).
SDL_Texture* CurrentTargetTexture();

// Selects the current render target in the renderer again. The software
// renderer forgets its target when the window changes size and would send
// later drawing to the window.
void ReselectTarget();

// Whether the renderer can hold a texture of this size.
bool FitsTexture(int width, int height);

// An ARGB render-target texture, cleared; null when it cannot be made.
SDL_Texture* MakeTargetTexture(int width, int height, bool withAlpha);
// Clears a render-target texture and selects the current target again.
void ClearTargetTexture(SDL_Texture* texture, bool transparent);

// Gives a render target that nothing was drawn into yet its pixels: clear,
// or the picture it shows stretched over it. False when the handle is no
// render target or no texture can be made.
bool GiveTargetPixels(int handle);

// After the renderer lost its device: new empty render targets and back
// buffer, pictures without pixels until the engine refills them, glyphs
// rendered again on their next use.
void RecreateLostTextures();

}  // namespace sorivane::media::detail
