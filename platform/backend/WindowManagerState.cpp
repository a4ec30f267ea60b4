#include "platform/backend/WindowManagerState.h"

namespace {

// Whether the view's `now` may be asked of the window manager: nothing told
// is pending, or the view has caught up with it (which ends the wait).
bool CaughtUp(std::optional<bool>& told, bool now) {
    if (told && *told != now)
        return false;
    told.reset();
    return true;
}

}  // namespace

WindowManagerState::Requests WindowManagerState::Follow(bool minimized, bool maximized) {
    Requests asked;
    if (CaughtUp(toldIconified_, minimized) && minimized != iconified_) {
        iconified_ = minimized;
        asked.iconify = minimized;
    }
    if (!minimized && CaughtUp(toldMaximized_, maximized) && maximized != maximized_) {
        maximized_ = maximized;
        asked.maximize = maximized;
    }
    return asked;
}

WPARAM WindowManagerState::Changed(bool iconified, bool maximized) {
    if (iconified != iconified_) {
        iconified_ = iconified;
        toldIconified_ = iconified;
        return iconified ? SC_MINIMIZE : SC_RESTORE;
    }
    if (maximized != maximized_) {
        maximized_ = maximized;
        toldMaximized_ = maximized;
        return maximized ? SC_MAXIMIZE : SC_RESTORE;
    }
    return 0;
}
