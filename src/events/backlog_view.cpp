/*
 * Turns the message history into display lines and works out paging, scrolling and the marker's
 * place from plain numbers, with no state kept between calls.
 */
#include "events/backlog_view.h"

#include <algorithm>

#include "engine/texts.h"

namespace sorivane::events {

std::vector<std::string> BacklogDisplayLines(const std::deque<std::string>& backlog) {
    std::vector<std::string> lines;
    for (const std::string& entry : backlog) {
        std::size_t start = 0;
        for (std::size_t end = entry.find('\n'); end != std::string::npos; end = entry.find('\n', start)) {
            std::string part = entry.substr(start, end - start);
            if (part != engine::texts::kSpeakerEnd) lines.push_back(std::move(part));
            start = end + 1;
        }
        lines.emplace_back();
    }
    return lines;
}

BacklogPage BacklogPageFor(int layerHeight, int fontSize) {
    BacklogPage result;
    // A font of no known size still gives a usable pitch.
    result.pitch = std::max(fontSize + 10, 1);
    result.page = std::max(layerHeight, 0) / result.pitch;
    return result;
}

int ScrolledBottom(int bottom, int wheel, int page, int total) {
    // Added in the wider type, so a large wheel value cannot overflow int.
    const long long wanted = static_cast<long long>(bottom) + wheel;
    // Tested before total: with page 10 and only 4 lines the result is 10, not 4.
    if (wanted <= page) return page;
    if (wanted >= total) return total;
    return static_cast<int>(wanted);
}

int MarkerTop(int bottom, int page, int total, int layerHeight, int fontSize) {
    const int half = fontSize / 2;
    const double travel = static_cast<double>(layerHeight) - fontSize;
    if (bottom < total && total > page) {
        // Height 300, font 20, page 10, total 30, bottom 20: 10 * 280 / 20 + 10 = 150. At the
        // newest end the line below gives 270.
        return static_cast<int>(static_cast<double>(bottom - page) * travel / (total - page) + half);
    }
    return static_cast<int>(travel + half - fontSize);
}

}  // namespace sorivane::events
