// Work that must see the screen as drawn: it runs once each given window has
// been through its next paint, so whatever was queued for drawing before has
// reached the X server. Display thread only.
#pragma once

#include <functional>
#include <vector>

// After our headers: GLib defines TRUE and FALSE as macros.
#include <gtk/gtk.h>

// Runs `then` after the next paint of every realized window in `windows` (at
// once when there is none). A window whose frame clock does not paint within
// `limitMs` (unmapped, frozen) is waited for no longer.
void RunAfterNextPaint(const std::vector<GtkWidget*>& windows, std::function<void()> then,
                       guint limitMs);
