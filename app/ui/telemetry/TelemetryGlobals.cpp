/*
 * Defines the telemetry signals, all starting cleared or null; NoteSeek forgets the old place's
 * record before it raises the jump flag.
 */
#include "app/ui/telemetry/TelemetryFlags.h"

#include "app/ui/telemetry/LatestTelemetry.h"

std::atomic<bool> g_bPlaybackStopped{false};
std::atomic<bool> g_bFramesFlowing{false};
std::atomic<bool> g_bPositionJumped{false};
std::atomic<bool> g_bTelemetryThreadRun{false};
HANDLE g_hTelemetryEvent = nullptr;
HANDLE g_hTelemetryThreadWake = nullptr;

void NoteSeek() {
    g_LatestTelemetry.ForgetForNewPlace();
    g_bPositionJumped = true;
}
