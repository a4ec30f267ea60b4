/*
 * Holds one record behind a mutex: Merge folds each callback's given values in, Snapshot and Time
 * read it, and Reset and ForgetForNewPlace clear it, the latter also arming the first-report flag
 * that Merge returns.
 */
#include "app/ui/telemetry/LatestTelemetry.h"

#include <cmath>
#include <cstring>

LatestTelemetry g_LatestTelemetry;

// An untouched input's -1 fails the test and keeps the old value; 0 is taken.
bool IsGivenMeasure(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

// Both ends inclusive: 128 is taken, 129 is not.
bool IsGivenTemperature(int celsius) {
    return celsius >= -127 && celsius <= 128;
}

namespace {

// Copies at most 16 bytes and stops at the text's end, so a shorter text is
// never read past its terminator; the rest of the field is zeroed.
void CopyVehicleId(char (&out)[kVehicleIdBytes + 1], const char* id) {
    std::memset(out, 0, sizeof out);
    for (int i = 0; i < kVehicleIdBytes && id[i] != '\0'; ++i)
        out[i] = id[i];
}

}  // namespace

bool LatestTelemetry::Merge(const TelemetryInput& in) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Read and cleared under one lock, so after a seek only one merge returns true.
    const bool first = m_bNewPlace;
    m_bNewPlace = false;
    TelemetryRecord& r = m_record;
    // A time of 0 is stored too; the telemetry pass then shows no time.
    r.time = in.time;
    if (in.vehicleId != nullptr)
        CopyVehicleId(r.vehicleId, in.vehicleId);
    if (in.gps != nullptr)
        r.gps = *in.gps;
    if (in.gSensor != nullptr)
        std::memcpy(r.gSensor, in.gSensor, sizeof r.gSensor);
    if (IsGivenMeasure(in.speed))
        r.speed = in.speed;
    if (IsGivenMeasure(in.voltage))
        r.voltage = in.voltage;
    if (IsGivenTemperature(in.temperature))
        r.temperature = in.temperature;
    if (in.alarms != nullptr)
        std::memcpy(r.alarms, in.alarms, sizeof r.alarms);
    return first;
}

TelemetryRecord LatestTelemetry::Snapshot() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_record;
}

void LatestTelemetry::Reset() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_record = TelemetryRecord();
    m_bNewPlace = false;
}

void LatestTelemetry::ForgetForNewPlace() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_record = TelemetryRecord();
    m_bNewPlace = true;
}

unsigned LatestTelemetry::Time() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_record.time;
}
