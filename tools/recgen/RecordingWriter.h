// Writing a whole recording pair from a RecordingPlan: one H.264 encoder per
// channel, the audio tone, the telemetry track, filler, gaps and damage. Runs
// on the caller's thread and keeps nothing between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/recgen/RecordingPlan.h"

namespace recgen {

// Frames per channel in each GOP of the plan's version.
int FramesPerChannel(const RecordingPlan& plan);

// The audio a generated recording carries, as functions of the sample index
// from the start of the recording: PCM channel a and u-law track t are sine
// tones of 400 + 200 a (or t) Hz with amplitude 8000.
int16_t ToneSample(int tone, int64_t index, int sampleRate);

// Writes the pair; false with *error set when the plan is inconsistent, an
// encoder fails or a file cannot be written.
bool WriteRecording(const RecordingPlan& plan, const std::string& dvrPath,
                    const std::string& inxPath, std::string* error);

// The plan's GOPs as WriteRecording writes them, without back links, for
// writers that place GOPs themselves (disk and card images). Filler, gaps and
// damage are left to the caller. False with *error set as WriteRecording.
bool BuildRecordingGops(const RecordingPlan& plan, std::vector<std::vector<uint8_t>>* gops,
                        std::string* error);

}  // namespace recgen
