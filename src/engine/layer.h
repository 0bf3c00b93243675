// One layer of the picture: a record the events hand to the runner and the
// runner draws every frame in ascending key order.
#pragma once

#include <map>

namespace sorivane::engine {

// Keys at and above this are the player's own screens: they stay out of
// thumbnails and saved games.
constexpr int kSystemLayerKey = 50000;

struct Layer {
    int key = -1;
    int x = -1;
    int y = -1;
    int width = -1;    // carried for the events; drawing does not use it
    int height = -1;
    int alpha = -1;    // negative in a record handed to PutLayer: keep the stored alpha
    int image = -1;    // the source picture (for a text layer, its background)
    int screen = -1;   // what is drawn: the picture or a render target

    bool Visible() const { return image != -1 || screen != -1; }
    bool operator==(const Layer&) const = default;
};

using LayerTable = std::map<int, Layer>;

}  // namespace sorivane::engine
