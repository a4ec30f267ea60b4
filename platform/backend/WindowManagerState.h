// One top-level window's state (iconified, maximised) as the window manager
// has it, kept in step with the window system's both ways. A state the
// window manager set is told to the window system as a system command,
// which its window's thread carries out later; until the window system's
// view shows that state, the view is older than the window manager's and is
// not asked back of it (that would undo the user's maximise while the
// program is busy, and the two would then flip each other back and forth).
#pragma once

#include <optional>

#include "platform/user/Messages.h"

class WindowManagerState {
public:
    // What to ask of the window manager so that it shows what the window
    // system does: iconify (true) or deiconify, maximise or unmaximise.
    struct Requests {
        std::optional<bool> iconify;
        std::optional<bool> maximize;
    };

    // The window system's view of the window.
    Requests Follow(bool minimized, bool maximized);
    // The window manager's state now; the system command that tells the
    // window system (SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE), or 0 for none.
    WPARAM Changed(bool iconified, bool maximized);

    bool Iconified() const { return iconified_; }

private:
    bool iconified_ = false;
    bool maximized_ = false;
    // The states told to the window system that its view does not show yet.
    std::optional<bool> toldIconified_;
    std::optional<bool> toldMaximized_;
};
