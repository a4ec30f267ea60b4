/*
 * Runs one WindowManagerState through scripted steps and checks each answer. A window manager step
 * gives Changed the reported iconified and maximized flags and expects its command, which is 0 or
 * an SC_ value. A view step gives Follow the program's view and expects its optional iconify and
 * maximize requests. All steps of a case share the state, so their order is what is tested.
 */
#include "platform/backend/WindowManagerState.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// One step: the window manager's new state (a `Changed`) or the window
// system's view (a `Follow`), and what it must give.
struct Step {
    enum Kind { WindowManager, View } kind;
    bool iconified, maximized;
    WPARAM command;               // for a window manager's step
    // An empty optional expects Follow to leave that request unasked.
    std::optional<bool> iconify;  // for a view's step
    std::optional<bool> maximize;
};

Step Wm(bool iconified, bool maximized, WPARAM command) {
    return {Step::WindowManager, iconified, maximized, command, std::nullopt, std::nullopt};
}

// A view step; with both requests left empty, Follow is expected to ask for nothing.
Step View(bool minimized, bool maximized, std::optional<bool> iconify = std::nullopt,
          std::optional<bool> maximize = std::nullopt) {
    return {Step::View, minimized, maximized, 0, iconify, maximize};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class WindowManagerStateTest : public testing::TestWithParam<Case> {};

TEST_P(WindowManagerStateTest, KeepsTheTwoInStep) {
    WindowManagerState state;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Labels any failure with the step's index within its case.
        SCOPED_TRACE(testing::Message() << "step " << index++);
        if (step.kind == Step::WindowManager) {
            EXPECT_EQ(state.Changed(step.iconified, step.maximized), step.command);
            continue;
        }
        const WindowManagerState::Requests asked = state.Follow(step.iconified, step.maximized);
        EXPECT_EQ(asked.iconify, step.iconify);
        EXPECT_EQ(asked.maximize, step.maximize);
    }
}

// Each case's name becomes its test name, so it must be a valid gtest name. In the first case the
// view's maximise is asked, the window manager's matching report yields no command, the unchanged
// view asks nothing, and its restore is asked as maximize false.
INSTANTIATE_TEST_SUITE_P(
    Steps, WindowManagerStateTest,
    testing::Values(
        Case{"TheProgramsOwnMaximiseAndRestoreAreAskedOnce",
             {View(false, true, std::nullopt, true), Wm(false, true, 0), View(false, true),
              View(false, false, std::nullopt, false), Wm(false, false, 0)}},
        Case{"AViewOlderThanTheWindowManagersMaximiseIsNotAskedBack",
             {Wm(false, true, SC_MAXIMIZE), View(false, false), View(false, false),
              View(false, true), View(false, false, std::nullopt, false)}},
        Case{"AViewOlderThanTheWindowManagersIconifyIsNotAskedBack",
             {Wm(true, false, SC_MINIMIZE), View(false, false), View(true, false),
              View(false, false, false)}},
        Case{"TheWindowManagersRestoreOfAMaximiseTheProgramHasNotSeen",
             {Wm(false, true, SC_MAXIMIZE), Wm(false, false, SC_RESTORE), View(false, true),
              View(false, false), View(false, true, std::nullopt, true)}},
        Case{"TheWindowManagersDeiconifyOfAnIconifiedWindow",
             {View(true, false, true), Wm(true, false, 0), Wm(false, false, SC_RESTORE),
              View(true, false), View(false, false)}},
        Case{"AMinimisedViewLeavesTheMaximisedStateAlone",
             {View(false, true, std::nullopt, true), View(true, false, true),
              View(false, true, false)}}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
