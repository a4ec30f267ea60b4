// The MOV writer's reading of untrusted GOP bytes with the record their parse
// gave (the located frames, the NAL split, both audio layouts, the subtitle
// telemetry with every text part), and with the record of the input before,
// which does not match these bytes: the frame locations must be checked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "export/mov/MovGop.h"
#include "export/ssa/SsaEventText.h"
#include "format/gop/GopParser.h"

namespace {

void ReadAndWriteTexts(const uint8_t* data, size_t size, const GopInfo& info) {
    const SubtitleOptions all{.dateTime = true,
                              .vehicleId = true,
                              .temperature = true,
                              .speed = true,
                              .gps = true,
                              .speedUnit = 1,
                              .temperatureUnit = 1};
    MovGop gop;
    if (!ReadMovGop(data, size, info, &gop))
        return;
    uint64_t bytes = 0;
    for (const MovFrame& frame : gop.frames)
        bytes += frame.SampleSize() + frame.sps.size() + frame.pps.size();
    for (const auto& audio : gop.audio)
        bytes += audio.size();
    const SsaSpan span{bytes, bytes * 2, gop.sampleRate};
    SsaTimeEvent(1, span, true, gop.time);
    SsaLogEvent(2, span, gop.telemetry, all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<GopInfo> info = std::make_unique<GopInfo>();
    static std::vector<uint8_t> audio(kAudioBufferSize);
    ReadAndWriteTexts(data, size, *info);  // the record of the input before
    info->audioData = audio.data();
    const uint32_t valid = size > UINT32_MAX ? UINT32_MAX : uint32_t(size);
    if (CGopParser().Parse(data, valid, info.get(), true) >= 0)
        ReadAndWriteTexts(data, size, *info);
    return 0;
}
