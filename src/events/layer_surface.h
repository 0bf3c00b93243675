// Shared by the picture events: painting a layer's render target, and
// finding the scene and the pictures of the game they were made for.
#pragma once

#include <string>

namespace sorivane::engine {
class Game;
class Sequence;
}

namespace sorivane::events {

// Clears the render target `screen` and stretches `image` (when not -1)
// over width x height of it, then selects the back buffer again. Does
// nothing and returns false when screen cannot be drawn to. A picture that
// covers the whole surface is only shown on it (media::ShowPictureOnTarget).
bool PaintLayerPicture(int screen, int image, int width, int height);

// The current chapter's current sequence of game, or null (also for a null
// game).
engine::Sequence* ShownSequence(engine::Game* game);

// The picture filed under name in game's image table; a name the table
// does not hold is filed with 0 (no picture). 0 for a null game.
int ImageHandleFor(engine::Game* game, const std::string& name);

}  // namespace sorivane::events
