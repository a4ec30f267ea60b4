#include "app/ui/telemetry/OnPlayerData.h"

#include <type_traits>

#include "app/ui/telemetry/LatestTelemetry.h"
#include "app/ui/telemetry/TelemetryThread.h"

static_assert(sizeof(AlarmFlags) == kAlarmBytes);

void OnPlayerData(unsigned time, const char* vehicleId, const GpsText* gps, const int* gSensor,
                  float voltage, float speed, int temperature, const AlarmFlags* alarms, int,
                  const TpmsTyre*, int, int, int, int, int, int) {
    TelemetryInput in;
    in.time = time;
    in.vehicleId = vehicleId;
    in.gps = gps;
    in.gSensor = gSensor;
    in.voltage = voltage;
    in.speed = speed;
    in.temperature = temperature;
    in.alarms = alarms;
    // After a seek the new place is shown as soon as it reports, not at the
    // next tick.
    if (g_LatestTelemetry.Merge(in))
        WakeTelemetryThread();
}

static_assert(std::is_same_v<decltype(&OnPlayerData), zDataCallback>);
