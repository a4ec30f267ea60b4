// Damage: what of a top-level window's pixels changed since the display last
// copied them: all of them, or a few areas. An area inside one already held
// adds nothing (a pane repainted frame after frame stays one area), and past
// kMaxAreas distinct areas it counts as all, so a flood of small changes costs
// no more than one whole copy.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/user/UserTypes.h"

class Damage {
public:
    static constexpr std::size_t kMaxAreas = 32;

    void AddAll();
    void Add(const RECT& area);
    bool Whole() const { return whole_; }
    const std::vector<RECT>& Areas() const { return areas_; }

private:
    bool whole_ = false;
    std::vector<RECT> areas_;
};
