#include "events/text_fit.h"

#include <cstddef>
#include <vector>

#include "engine/texts.h"
#include "events/message/message_text.h"
#include "media/text.h"

namespace sorivane::events {

namespace {

int Width(const std::string& line, int font) { return media::GetTextWidth(line.c_str(), font); }

}  // namespace

std::string FitTextToWidth(const std::string& sjisLine, int width, int font) {
    if (Width(sjisLine, font) <= width) return sjisLine;
    const std::string ellipsis = engine::texts::kEllipsis;
    if (Width(ellipsis, font) > width) return "";

    // Widths only grow with more characters, so the longest start that fits
    // is found by halving over the character boundaries.
    std::vector<std::size_t> ends;
    for (std::size_t p = 0; p < sjisLine.size(); p += static_cast<std::size_t>(CharLength(sjisLine, p))) {
        ends.push_back(p);
    }
    std::size_t fits = 0;  // index into ends of the longest start known to fit
    std::size_t tooLong = ends.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (Width(sjisLine.substr(0, ends[middle]) + ellipsis, font) <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    return sjisLine.substr(0, ends[fits]) + ellipsis;
}

}  // namespace sorivane::events
