/*
 * Checks Damage, a set of window areas to redraw. Add ignores empty rectangles, keeps each
 * distinct area once, drops a new area lying inside a held one, and drops held areas lying inside
 * a new one. AddAll, or one distinct area beyond kMaxAreas, switches to whole-window mode: Areas()
 * is then empty and later adds leave it so. Same compares two lists in order, field by field.
 */
#include "platform/backend/Damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right ||
            a[i].bottom != b[i].bottom)
            return false;
    }
    return true;
}

// The cases show the rules at work. In the empty-area case, {5,5,5,9} has zero width and {3,3,2,4}
// has right below left. In the last case, {0,0,10,10} removes the two held areas inside it and
// goes after {30,30,40,40}.
TEST(Damage, KeepsEachAreaOnceAndDropsThoseInsideAnother) {
    const struct {
        const char* what;
        std::vector<RECT> added;
        std::vector<RECT> held;
    } cases[] = {
        {"nothing", {}, {}},
        {"an empty area", {{5, 5, 5, 9}, {3, 3, 2, 4}}, {}},
        {"one pane, frame after frame",
         {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}},
         {{0, 0, 10, 10}}},
        {"two panes", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"a part of a held area", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {"an area around held ones",
         {{2, 2, 5, 5}, {6, 6, 8, 8}, {30, 30, 40, 40}, {0, 0, 10, 10}},
         {{30, 30, 40, 40}, {0, 0, 10, 10}}},
    };
    for (const auto& c : cases) {
        Damage damage;
        for (const RECT& r : c.added)
            damage.Add(r);
        EXPECT_FALSE(damage.Whole()) << c.what;
        EXPECT_TRUE(Same(damage.Areas(), c.held)) << c.what;
    }
}

TEST(Damage, AllOfTheWindowTakesEveryAreaAndKeepsThem) {
    Damage damage;
    damage.Add({0, 0, 10, 10});
    damage.AddAll();
    damage.Add({20, 20, 30, 30});
    EXPECT_TRUE(damage.Whole());
    EXPECT_TRUE(damage.Areas().empty());
}

TEST(Damage, TooManyDistinctAreasCountAsAll) {
    Damage damage;
    // kMaxAreas disjoint 5x5 squares, 10 apart, fill the list exactly; the next distinct area tips
    // it into whole-window mode.
    for (int i = 0; i < int(Damage::kMaxAreas); ++i)
        damage.Add({i * 10, 0, i * 10 + 5, 5});
    EXPECT_FALSE(damage.Whole());
    EXPECT_EQ(damage.Areas().size(), Damage::kMaxAreas);
    damage.Add({0, 100, 5, 105});
    EXPECT_TRUE(damage.Whole());
    EXPECT_TRUE(damage.Areas().empty());
}

}  // namespace
