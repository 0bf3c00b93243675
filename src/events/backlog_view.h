// What the backlog screen shows and where: the display lines of the
// message history and the scrolling arithmetic, apart from any drawing so
// that the backlog screen and its tests share one version of each rule.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace sorivane::events {

// The lines the backlog screen shows, oldest first: every LF-ended part of
// each entry (a speaker line, text lines), except a part that is exactly
// "：" (a message without speaker), then an empty separator line. The part
// after an entry's last LF is not shown.
std::vector<std::string> BacklogDisplayLines(const std::deque<std::string>& backlog);

// The line pitch and the number of whole lines that fit, for a layer of
// that height and a font of that size.
struct BacklogPage {
    int pitch = 1;
    int page = 0;
};
BacklogPage BacklogPageFor(int layerHeight, int fontSize);

// One past the lowest line shown after turning the wheel by `wheel`
// notches (positive: towards newer lines), held between a full page and
// the newest line.
int ScrolledBottom(int bottom, int wheel, int page, int total);

// The top of the scroll-position marker in a layer of that height: along
// the layer by how far the view is scrolled, one font height higher than
// that line at the newest end.
int MarkerTop(int bottom, int page, int total, int layerHeight, int fontSize);

}  // namespace sorivane::events
