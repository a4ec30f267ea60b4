/*
 * Runs the telemetry pass loop on its own thread and gives the start, stop and wake controls
 * around it. StartTelemetryThread clears the wake event and sets the run flag before the thread
 * exists, and StopTelemetryThread clears the flag before setting both events, so a thread woken
 * from either wait finds the flag already clear. The wake event is made once and shared through
 * g_hTelemetryThreadWake.
 */
#include "app/ui/telemetry/TelemetryThread.h"

#include "app/ui/telemetry/TelemetryFlags.h"
#include "platform/base/Event.h"
#include "platform/base/Thread.h"

DWORD RunTelemetryLoop(CTelemetryPass& pass, const std::atomic<bool>& run, HANDLE event,
                       HANDLE wake) {
    while (run) {
        if (WaitForSingleObject(event, INFINITE) != WAIT_OBJECT_0)
            return 0;
        // A wake that comes from here on is for the pass after this one; one
        // that came before is seen by this pass itself.
        ResetEvent(wake);
        if (!run)
            return 0;
        if (pass.Run() == CTelemetryPass::Next::Sleep)
            WaitForSingleObject(wake, kTelemetryPassPeriodMs);
    }
    return 0;
}

namespace {

HANDLE WakeEvent() {
    // A function-local static is initialized only on the first call, so every start, stop and wake
    // uses the same handle, and the global the loop is handed gets it before any thread starts.
    static const HANDLE wake = g_hTelemetryThreadWake = CreateEvent(true, false);
    return wake;
}

}  // namespace

DWORD TelemetryThread(TelemetryView& view) {
    WakeEvent();
    CTelemetryPass pass(view, g_LatestTelemetry, g_dailyLog, g_hTelemetryEvent);
    return RunTelemetryLoop(pass, g_bTelemetryThreadRun, g_hTelemetryEvent, g_hTelemetryThreadWake);
}

HANDLE StartTelemetryThread(TelemetryView& view) {
    ResetEvent(WakeEvent());
    g_bTelemetryThreadRun = true;
    TelemetryView* const shown = &view;
    const HANDLE thread = CreateThread([shown] { TelemetryThread(*shown); });
    // Without a thread, the flag is put back, so the state matches the fact that no loop runs.
    if (thread == nullptr)
        g_bTelemetryThreadRun = false;
    return thread;
}

void StopTelemetryThread() {
    g_bTelemetryThreadRun = false;
    SetEvent(g_hTelemetryEvent);
    WakeTelemetryThread();
}

void WakeTelemetryThread() {
    SetEvent(WakeEvent());
}
