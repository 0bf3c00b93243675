// The fonts of text written into layers, made once per distinct look and
// kept in the state home for the whole run: every drawing looks its font up
// here.
#pragma once

#include <string>

namespace sorivane::events {

// The look as the record writes it; thickness and edge may be absent (null).
struct LayerFontSpec {
    std::string face;
    std::string size;
    const std::string* thickness = nullptr;
    const std::string* edge = nullptr;
};

// The cache key: "TextFont" face "TextSize" size, then "TextThick" thickness
// and "TextEdge" edge when given, each text exactly as written.
std::string LayerFontKey(const LayerFontSpec& spec);
// The font for that look, made on first use.
int LayerFont(const LayerFontSpec& spec);
// How many looks have a font (tests).
int LayerFontCount();

}  // namespace sorivane::events
