// A parameter line of an event record, and a clickable rectangle.
#pragma once

#include <string>

namespace sorivane::engine {

// name: the text before the first ':'; value: up to the next ':' or the line
// end. Nothing is trimmed.
struct EventParam {
    std::string name;
    std::string value;
};

// Inclusive on every edge.
struct HitRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

}  // namespace sorivane::engine
