// The first records of a GOP's telemetry that the subtitles show: the vehicle
// data, the speed and the GPS texts, as the GOP's parse read them. Records
// beyond the first and the other sub-blocks are not used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/GopRecords.h"

struct SubtitleTelemetry {
    bool hasVehicle = false;
    std::string vehicleId;  // up to 14 bytes, without its NUL padding
    int temperature = 0;    // degrees Celsius
    bool hasSpeed = false;
    int speedWhole = 0;  // km/h
    int speedTenths = 0;
    bool hasGps = false;
    std::array<char, 10> latitude{};   // DDMM.MMMM and N or S, not terminated
    std::array<char, 11> longitude{};  // DDDMM.MMMM and E or W, not terminated
};

// The first vehicle, speed and GPS records of the parsed GOP `info`; what
// the parse did not store is absent (a block whose `log_hd` lacks its tag
// has none, and neither has a GOP of 0 frames per channel).
SubtitleTelemetry SubtitleTelemetryOf(const GopInfo& info);
