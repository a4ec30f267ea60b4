// What the subtitles take from a GOP's parsed telemetry: the first record of
// the vehicle, speed and GPS sub-blocks, on GOPs built by recgen and parsed
// as the export is handed them.
#include <gtest/gtest.h>

#include <string>

#include "export/ssa/SubtitleTelemetry.h"
#include "tests/export/recording/ParsedGop.h"
#include "tools/recgen/GopBuilder.h"

namespace {

recgen::TelemetryBlock Block() {
    recgen::TelemetryBlock b;
    b.vehicle = std::vector<recgen::VehicleRecord>{{.id = "TRUCK-7", .temperature = -5},
                                                   {.id = "OTHER", .temperature = 9}};
    b.speed = std::vector<uint16_t>{0x503C, 0x0001};
    b.gps = std::vector<recgen::GpsRecord>{
        {.latitude = "2459.9952N", .longitude = "12130.1625E", .altitude = "00012.5"}};
    b.gsensor = std::vector<recgen::GSensorRecord>{{1, 2, 3}};
    return b;
}

// A version 4 GOP of two frames per channel ending in the telemetry bytes.
SubtitleTelemetry Read(const std::vector<uint8_t>& telemetry) {
    recgen::GopBuilder builder({.version = 4, .channelCountCode = 2, .time = 1000});
    for (uint32_t f : {1u, 2u})
        builder.AddFrame({.frameNumber = f, .fps = 2, .data = {0, 0, 0, 1, 0x41, 0x9A}});
    builder.SetRawTelemetry(telemetry);
    const ParsedGop gop = ParseGop(builder.Build());
    EXPECT_EQ(gop.version, 4);
    return SubtitleTelemetryOf(*gop.info);
}

TEST(SubtitleTelemetry, TakesTheFirstRecordOfEachSubBlock) {
    const SubtitleTelemetry t = Read(recgen::EncodeTelemetry(Block()));
    EXPECT_TRUE(t.hasVehicle);
    EXPECT_EQ(t.vehicleId, "TRUCK-7");
    EXPECT_EQ(t.temperature, -5);
    EXPECT_TRUE(t.hasSpeed);
    EXPECT_EQ(t.speedWhole, 60);
    EXPECT_EQ(t.speedTenths, 5);
    ASSERT_TRUE(t.hasGps);
    EXPECT_EQ(std::string(t.latitude.begin(), t.latitude.end()), "2459.9952N");
    EXPECT_EQ(std::string(t.longitude.begin(), t.longitude.end()), "12130.1625E");
}

TEST(SubtitleTelemetry, GpsWithoutTheOtherSubBlocks) {
    recgen::TelemetryBlock b = Block();
    b.vehicle.reset();
    b.speed.reset();
    const SubtitleTelemetry t = Read(recgen::EncodeTelemetry(b));
    EXPECT_FALSE(t.hasVehicle);
    EXPECT_FALSE(t.hasSpeed);
    EXPECT_TRUE(t.hasGps);
}

TEST(SubtitleTelemetry, SubBlockWithoutRecordsGivesNothing) {
    recgen::TelemetryBlock b = Block();
    b.speed = std::vector<uint16_t>{};
    const SubtitleTelemetry t = Read(recgen::EncodeTelemetry(b));
    EXPECT_FALSE(t.hasSpeed);
    EXPECT_TRUE(t.hasGps);
}

// Mended: a `log_hd` whose bits 8-31 are not 0x5A0000 makes no telemetry
// block, for the subtitles as for the player and the AVI texts, whatever
// sub-blocks its first byte names.
TEST(SubtitleTelemetry, AHeaderWithoutItsTagGivesNothing) {
    const uint8_t uppers[][3] = {
        {0x00, 0x00, 0x5B}, {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x12, 0x34, 0x56}};
    for (const auto& upper : uppers) {
        std::vector<uint8_t> bytes = recgen::EncodeTelemetry(Block());
        std::copy(std::begin(upper), std::end(upper), bytes.begin() + 1);
        const SubtitleTelemetry t = Read(bytes);
        EXPECT_FALSE(t.hasVehicle || t.hasSpeed || t.hasGps) << int(upper[2]);
    }
    EXPECT_TRUE(Read(recgen::EncodeTelemetry(Block())).hasVehicle) << "tag 0x5A0000";
}

// A speed word's tenths nibble above 9 reads as the value it stands for.
TEST(SubtitleTelemetry, SpeedIsTheValueTheWordStandsFor) {
    recgen::TelemetryBlock b = Block();
    b.speed = std::vector<uint16_t>{0xF03C};  // 60 and 15 tenths
    const SubtitleTelemetry t = Read(recgen::EncodeTelemetry(b));
    EXPECT_EQ(t.speedWhole, 61);
    EXPECT_EQ(t.speedTenths, 5);
}

// A count that runs past the block ends the walk there.
TEST(SubtitleTelemetry, CutBlockKeepsWhatFits) {
    std::vector<uint8_t> bytes = recgen::EncodeTelemetry(Block());
    bytes.resize(bytes.size() - 20);
    const SubtitleTelemetry t = Read(bytes);
    EXPECT_TRUE(t.hasVehicle);
    EXPECT_TRUE(t.hasSpeed);
    EXPECT_FALSE(t.hasGps);
    recgen::TelemetryBlock lying = Block();
    lying.declaredCount[0] = 5000;
    const SubtitleTelemetry none = Read(recgen::EncodeTelemetry(lying));
    EXPECT_FALSE(none.hasVehicle || none.hasSpeed || none.hasGps);
}

}  // namespace
