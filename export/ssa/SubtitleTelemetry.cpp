/*
 * Copies the first vehicle, speed and GPS records of a parsed GOP, marking a part present only
 * when the parse counted one.
 */
#include "export/ssa/SubtitleTelemetry.h"

#include <algorithm>
#include <cstring>

#include "format/TelemetryLayout.h"

SubtitleTelemetry SubtitleTelemetryOf(const GopInfo& info) {
    SubtitleTelemetry out;
    // Record 0 of the vehicle data gave the id and the first temperature.
    if (info.temperatureCount > 0) {
        out.hasVehicle = true;
        // The id stops at its first NUL or after kVehicleIdSize bytes.
        out.vehicleId.assign(info.carId, strnlen(info.carId, telemetry::kVehicleIdSize));
        out.temperature = info.temperature[0];
    }
    if (info.speedCount > 0) {
        const uint16_t word = telemetry::TenthsWord(info.speed[0]);
        out.hasSpeed = true;
        // The low 12 bits are whole km/h and the top 4 the tenths: word 0x5078 gives 120.5.
        out.speedWhole = word & 0xFFF;
        out.speedTenths = word >> 12;
    }
    if (info.gpsCount > 0) {
        out.hasGps = true;
        std::copy_n(info.gps[0].latitude, out.latitude.size(), out.latitude.begin());
        std::copy_n(info.gps[0].longitude, out.longitude.size(), out.longitude.begin());
    }
    return out;
}
