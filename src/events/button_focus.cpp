/*
 * Turns focus steps into pointer positions over the buttons that can be pressed. MoveButtonFocus
 * gathers their click areas through FocusAreas, lets FocusPoint choose one relative to the
 * pointer, and moves the pointer there. No focus index is kept between calls: the pointer's
 * position is read afresh, so a button that appears or leaves needs no bookkeeping.
 */
#include "events/button_focus.h"

#include <algorithm>

#include "engine/mouse.h"
#include "engine/project.h"
#include "engine/sequence.h"
#include "events/button.h"
#include "media/controls.h"

namespace sorivane::events {

namespace {

// Halves round down: edges 10 and 15 give 12. AreaUnderPointer compares for equality, so
// FocusPoint must place the pointer with this same rounding.
int CentreX(const engine::HitRect& area) { return area.left + (area.right - area.left) / 2; }
int CentreY(const engine::HitRect& area) { return area.top + (area.bottom - area.top) / 2; }

// The area the pointer is on: the one it is centred on (where a focus step
// put it), else the first that holds it; -1 for none.
int AreaUnderPointer(const std::vector<engine::HitRect>& areas, int x, int y) {
    // The exact centre wins because areas may overlap. If the first area also covered the second
    // one's centre, taking the first holder would step to the second again and again.
    int holding = -1;
    for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
        if (!areas[i].Contains(x, y)) continue;
        if (CentreX(areas[i]) == x && CentreY(areas[i]) == y) return i;
        if (holding < 0) holding = i;
    }
    return holding;
}

}  // namespace

std::vector<engine::HitRect> FocusAreas(const engine::Sequence& sequence) {
    std::vector<engine::HitRect> areas;
    for (const engine::IEvent* event : sequence.resident) {
        const auto* button = dynamic_cast<const Button*>(event);
        if (button == nullptr) continue;
        if (const engine::HitRect* area = button->PressArea()) areas.push_back(*area);
    }
    std::stable_sort(areas.begin(), areas.end(), [](const engine::HitRect& a, const engine::HitRect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return areas;
}

bool FocusPoint(const std::vector<engine::HitRect>& areas, int x, int y, int steps, int* focusX,
                int* focusY) {
    if (areas.empty() || steps == 0) return false;
    const int count = static_cast<int>(areas.size());
    const int from = AreaUnderPointer(areas, x, y);
    int to = 0;
    if (from < 0) {
        // The first step lands on the first (or last) area itself.
        to = steps > 0 ? steps - 1 : count + steps;
    } else {
        to = from + steps;
    }
    // The remainder keeps the sign of its left side. With three areas, 2 + 1 wraps to 0, while 0 -
    // 1 gives -1 and becomes 2.
    to %= count;
    if (to < 0) to += count;
    *focusX = CentreX(areas[static_cast<std::size_t>(to)]);
    *focusY = CentreY(areas[static_cast<std::size_t>(to)]);
    return true;
}

void MoveButtonFocus(engine::Project& project, int steps) {
    if (steps == 0) return;
    const engine::Mouse* mouse = engine::Mouse::Instance();
    if (mouse == nullptr) return;
    const engine::Sequence* sequence = project.CurrentSequence();
    if (sequence == nullptr) return;
    int x = 0;
    int y = 0;
    if (FocusPoint(FocusAreas(*sequence), mouse->x, mouse->y, steps, &x, &y)) media::MovePointerTo(x, y);
}

}  // namespace sorivane::events
