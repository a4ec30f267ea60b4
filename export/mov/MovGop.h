// One GOP as the MOV writer needs it: per channel its track facts, its frames
// split into NAL units, its u-law audio, and what its subtitles show of the
// GOP's telemetry. It is made from the GOP's bytes and the record its parse
// gave (which locates the frames and holds the telemetry), points into the
// caller's GOP buffer (the frames) and is valid while that buffer is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/ssa/SubtitleTelemetry.h"
#include "shared/GopRecords.h"

inline constexpr int kMovChannels = 16;

struct MovTrack {
    bool present = false;  // the GOP has frames of the channel
    int width = 0;         // from the resolution code, by the MOV writer's own table
    int height = 0;
    int fps = 0;  // frames of the channel per GOP
};

struct MovFrame {
    int channel = 0;
    bool keyFrame = false;
    // The units a sample stores, each behind its 4-byte length: all but the
    // parameter sets and SEI.
    std::vector<std::span<const uint8_t>> units;
    std::span<const uint8_t> sps;  // empty when the frame has none
    std::span<const uint8_t> pps;

    uint32_t SampleSize() const;
};

struct MovGop {
    uint32_t time = 0;  // of the last frame header
    int channelCount = 0;
    int sampleRate = 0;  // of the u-law samples below
    int sampleBits = 0;  // what the sample description states
    std::array<MovTrack, kMovChannels> tracks{};
    std::vector<MovFrame> frames;  // in the order of the GOP
    // Channels whose frames of this GOP cannot all be stored (a frame not in
    // Annex B form, or frames lost where the frame walk broke off): their
    // sets pass the GOP by; the other channels' frames are whole.
    std::array<bool, kMovChannels> damaged{};
    // u-law bytes per channel; empty when the GOP has none for it.
    std::array<std::vector<uint8_t>, kMovChannels> audio{};
    bool hasTelemetry = false;  // the GOP has a telemetry block: its Log events are written
    SubtitleTelemetry telemetry;
};

// Reads the GOP of `length` bytes that `info` was parsed from (the record
// the export is handed; the frames are not walked again). False for anything
// but a version 3 or 4 GOP whose first header has magic 511. A frame that is
// not in Annex B form (or has parameter sets of 64 KiB or more), or that the
// record places where no header of its channel stands, damages its own
// channel only; when the frames located end before the video part does (the
// parse's frame walk broke off at a header without magic or a frame past the
// video part), every channel that has not had all its frames is damaged.
// Audio that cannot be read is left empty.
bool ReadMovGop(const uint8_t* gop, size_t length, const GopInfo& info, MovGop* out);
