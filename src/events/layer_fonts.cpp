/*
 * Turns the written look of a text into a font handle, making a font only when its key is not yet
 * in the map in engine::State().
 */
#include "events/layer_fonts.h"


#include "engine/engine_state.h"
#include "media/text.h"
#include "platform/numbers.h"

namespace sorivane::events {

std::string LayerFontKey(const LayerFontSpec& spec) {
    std::string key = "TextFont" + spec.face + "TextSize" + spec.size;
    if (spec.thickness != nullptr) key += "TextThick" + *spec.thickness;
    if (spec.edge != nullptr) key += "TextEdge" + *spec.edge;
    return key;
}

int LayerFont(const LayerFontSpec& spec) {
    // The key uses the texts as written, before any parsing: sizes "24" and "024" make two entries
    // even if they parse alike.
    const std::string key = LayerFontKey(spec);
    std::map<std::string, int>& cache = engine::State().layerFonts;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    // An absent thickness or edge is passed as -1, while its part is left out of the key.
    const int thickness = spec.thickness != nullptr ? platform::ParseInt(*spec.thickness) : -1;
    const int edge = spec.edge != nullptr ? platform::ParseInt(*spec.edge) : -1;
    const int font = media::CreateFont(spec.face.c_str(), platform::ParseInt(spec.size), thickness,
                                       media::kFontTypeAntialiasEdge4x4, edge);
    cache.emplace(key, font);
    return font;
}

int LayerFontCount() { return static_cast<int>(engine::State().layerFonts.size()); }

}  // namespace sorivane::events
