/*
 * Runs a callback once, after each distinct realized window's frame clock has painted or after a
 * time limit, whichever comes first. Every after-paint connection and the timeout hold their own
 * shared reference to one PaintWait. OnAfterPaint finishes when the last pending clock has
 * painted, OnLimit finishes at once, and Finish disconnects whatever is still outstanding.
 */
#include "platform/backend/AfterPaint.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// One wait over several frame clocks; each signal connection and the limit's
// time-out hold a reference, so it lives until the last of them lets go.
struct PaintWait {
    std::function<void()> then;
    std::vector<std::pair<GdkFrameClock*, gulong>> pending;
    guint limitSource = 0;

    void Finish() {
        if (!then)
            return;
        // Clearing `then` first makes any later Finish return at once.
        auto run = std::move(then);
        then = nullptr;
        // Disconnecting frees the connections' references: keep this alive.
        auto pendingNow = std::move(pending);
        for (auto& [clock, handler] : pendingNow)
            g_signal_handler_disconnect(clock, handler);
        if (limitSource != 0)
            g_source_remove(limitSource);
        limitSource = 0;
        run();
    }
};

using WaitRef = std::shared_ptr<PaintWait>;

void FreeRef(gpointer data, GClosure*) {
    delete static_cast<WaitRef*>(data);
}

void FreeRefNotify(gpointer data) {
    delete static_cast<WaitRef*>(data);
}

void OnAfterPaint(GdkFrameClock* clock, gpointer data) {
    // Copied because disconnecting below frees the connection's reference, which would leave
    // `data` dangling.
    const WaitRef wait = *static_cast<WaitRef*>(data);
    auto& pending = wait->pending;
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [clock](const auto& entry) { return entry.first == clock; });
    if (it == pending.end())
        return;
    const gulong handler = it->second;
    pending.erase(it);
    g_signal_handler_disconnect(clock, handler);
    if (pending.empty())
        wait->Finish();
}

gboolean OnLimit(gpointer data) {
    const WaitRef wait = *static_cast<WaitRef*>(data);
    // Zeroed so Finish does not remove the source now running; returning G_SOURCE_REMOVE does
    // that.
    wait->limitSource = 0;
    wait->Finish();
    return G_SOURCE_REMOVE;
}

}  // namespace

void RunAfterNextPaint(const std::vector<GtkWidget*>& windows, std::function<void()> then,
                       guint limitMs) {
    auto wait = std::make_shared<PaintWait>();
    wait->then = std::move(then);
    for (GtkWidget* window : windows) {
        GdkFrameClock* clock =
            gtk_widget_get_realized(window) ? gtk_widget_get_frame_clock(window) : nullptr;
        const bool known = std::any_of(wait->pending.begin(), wait->pending.end(),
                                       [clock](const auto& entry) { return entry.first == clock; });
        // Unrealized windows have no clock, and windows sharing one clock are waited on once.
        if (clock == nullptr || known)
            continue;
        const gulong handler = g_signal_connect_data(clock, "after-paint", G_CALLBACK(OnAfterPaint),
                                                     new WaitRef(wait), FreeRef, GConnectFlags(0));
        wait->pending.emplace_back(clock, handler);
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    }
    // With no clock to wait on, the callback runs before this returns and no timeout is added.
    if (wait->pending.empty()) {
        wait->Finish();
        return;
    }
    wait->limitSource =
        g_timeout_add_full(G_PRIORITY_DEFAULT, limitMs, OnLimit, new WaitRef(wait), FreeRefNotify);
}
