/*
 * Keeps track of which areas of a window changed: empty areas are dropped, an area inside a held
 * one adds nothing, held areas inside a new one are replaced by it, and the 33rd distinct area
 * turns the damage into all.
 */
#include "platform/backend/Damage.h"

#include <algorithm>

namespace {

// Edges count as inside, so two equal areas are inside each other.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void Damage::AddAll() {
    whole_ = true;
    areas_.clear();
}

void Damage::Add(const RECT& area) {
    if (whole_ || area.right <= area.left || area.bottom <= area.top)
        return;
    if (std::any_of(areas_.begin(), areas_.end(),
                    [&](const RECT& held) { return Inside(area, held); }))
        return;
    // Runs only after the check above, so the vector never holds an area inside another.
    std::erase_if(areas_, [&](const RECT& held) { return Inside(held, area); });
    // Counted after the erase, so an area that covers held ones can free room.
    if (areas_.size() == kMaxAreas) {
        AddAll();
        return;
    }
    areas_.push_back(area);
}
