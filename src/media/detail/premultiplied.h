// Drawing a render target so that what it holds lands on the screen once.
//
// A picture or glyph blended into a transparent render target leaves its
// colour already multiplied by its alpha there. Blending that target again
// with the ordinary alpha blend would multiply by the alpha a second time
// and darken every translucent window, plate and fade. Render targets are
// therefore drawn with the premultiplied blend (colour + below x (1 - alpha)).
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

struct Picture;

// Sets up a drawing of the render target `target` with opacity 0..255 and
// gives the texture to draw; null when there is nothing to draw. Renderers
// without custom blend modes (the software one) get a copy with the colours
// divided back by alpha, made again only when the target's print changed.
SDL_Texture* PrepareTargetDraw(Picture& target, Uint8 opacity);

// Frees the copy made for renderers without custom blend modes.
void DropStraightCopy(Picture& picture);

}  // namespace sorivane::media::detail
