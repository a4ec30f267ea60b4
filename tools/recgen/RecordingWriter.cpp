/*
 * Turns a RecordingPlan into GOP bytes. CheckPlan first refuses plans the format cannot hold; then
 * a RecordingWriter builds each GOP through GopBuilder from per-channel H.264 encoders, the frame
 * order, a PCM or u-law tone block and a telemetry block. WriteRecording hands each GOP, with any
 * gap before it and its damage, to a PairWriter and then finishes the index. BuildRecordingGops
 * returns the same GOPs unwritten, with back links of 0. Encoders carry state from GOP to GOP, so
 * both callers build GOPs in order from 0.
 */
#include "tools/recgen/RecordingWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "format/CodeTables.h"
#include "format/ulaw/UlawTable.h"
#include "tools/recgen/AudioBlock.h"
#include "tools/recgen/GopBuilder.h"
#include "tools/recgen/H264ChannelEncoder.h"
#include "tools/recgen/PairWriter.h"

namespace recgen {
namespace {

constexpr uint32_t kOversizedGop = 12582912 + 512;  // one sector more than a reader's buffer
constexpr int kUlawRate = 8000;
// 100 chunks of 80 samples make one second at 8000 Hz.
constexpr uint16_t kUlawChunk = 80;
constexpr uint16_t kUlawChunkHeader = 4;

// 0 marks a channel count the format has no code for, which CheckPlan refuses.
uint32_t ChannelCountCode(int channels) {
    switch (channels) {
        case 1:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        case 12:
            return 4;
        case 16:
            return 5;
        default:
            return 0;
    }
}

uint32_t ResolutionOf(const RecordingPlan& plan, int channel, int gop) {
    const std::size_t n = plan.resolutionCodes.size();
    // Channels past the end of the list take its last code; the list must not be empty, which
    // CheckPlan ensures. Of several changes for a channel, the last one listed that has already
    // started wins.
    uint32_t code = plan.resolutionCodes[std::min(std::size_t(channel), n - 1)];
    for (const ResolutionChange& change : plan.resolutionChanges) {
        if (change.channel == channel && gop >= change.fromGop)
            code = change.code;
    }
    return code;
}

// The channel of every frame of a GOP, in the order they are written.
std::vector<int> FrameOrder(const RecordingPlan& plan, int gop) {
    // Frames go round the channels, frame by frame: with 2 channels the order is 0 1 0 1 and so
    // on.
    std::vector<int> order;
    for (int f = 0; f < FramesPerChannel(plan); ++f) {
        for (int c = 0; c < plan.channels; ++c)
            order.push_back(c);
    }
    if (plan.shuffledFrames) {
        // The seed is the GOP number only, so the same plan always gives the same order, and GOPs
        // built alone match the pair's GOPs.
        std::mt19937 random(uint32_t(gop) + 1);
        std::shuffle(order.begin(), order.end(), random);
    }
    return order;
}

bool Refuse(std::string* error, const char* why) {
    *error = why;
    return false;
}

// The checks run in this order, so a plan that breaks several rules gets the message of the first
// one it breaks.
bool CheckPlan(const RecordingPlan& s, std::string* error) {
    if (s.version > 4)
        return Refuse(error, "version must be 0 to 4");
    if (ChannelCountCode(s.channels) == 0)
        return Refuse(error, "channels must be 1, 4, 8, 12 or 16");
    // Channel limits by version: 0 and 1 take up to 4 channels, 2 up to 8, and 3 and 4 up to 16.
    if (s.version <= 1 && s.channels > 4)
        return Refuse(error, "versions 0 and 1 hold 4 channels");
    if (s.version == 2 && s.channels > 8)
        return Refuse(error, "version 2 holds 8 channels");
    if (s.fps < 1 || s.fps > 30)
        return Refuse(error, "fps must be 1 to 30");
    if (s.gopCount < 0)
        return Refuse(error, "GOP count must not be negative");
    if (s.resolutionCodes.empty())
        return Refuse(error, "no resolution code");
    PictureSize size{};
    // Every listed code and every changed-to code must have a picture size under the plan's pal
    // setting.
    for (uint32_t code : s.resolutionCodes) {
        if (!PictureSizeOfCode(int(code), s.pal, &size))
            return Refuse(error, "resolution code has no size");
    }
    for (const ResolutionChange& change : s.resolutionChanges) {
        if (!PictureSizeOfCode(int(change.code), s.pal, &size))
            return Refuse(error, "resolution code has no size");
        if (change.channel < 0 || change.channel >= s.channels)
            return Refuse(error, "resolution change of a channel the recording lacks");
    }
    if (s.audio == AudioKind::kPcm && s.version == 4)
        return Refuse(error, "version 4 audio is u-law");
    if (s.audio == AudioKind::kUlaw && s.version != 4)
        return Refuse(error, "u-law audio needs version 4");
    if (s.audio == AudioKind::kUlaw && (s.audioTracks < 1 || s.audioTracks > 2))
        return Refuse(error, "u-law audio has 1 or 2 tracks");
    if (s.sampleBitsCode > 3 || s.sampleRateCode > 7 || s.audioChannelsCode > 7)
        return Refuse(error, "audio code out of its field");
    return true;
}

// 8-bit PCM is unsigned; wider samples are signed, the tone scaled to the width.
int32_t PcmValue(int16_t tone, int bits) {
    // With the tone's amplitude of 8000, 8-bit samples come out as 128 plus or minus 31 (8000 /
    // 256 truncated).
    if (bits == 8)
        return 128 + tone / 256;
    // 32-bit samples take the tone in their upper 16 bits; any other width takes it as it is.
    return bits == 32 ? tone * 65536 : tone;
}

std::vector<uint8_t> PcmBlock(const RecordingPlan& s, int gop) {
    const int rate = SampleRateOfCode(int(s.sampleRateCode));
    // GOP g holds one second, so its samples start at g * rate, and the tone runs on without a
    // jump across GOPs.
    const int64_t first = int64_t(gop) * rate;
    const int bits = SampleBitsOfCode(int(s.sampleBitsCode));
    return InterleavedPcm(
        AudioChannelsOfCode(int(s.audioChannelsCode)), bits, rate,
        [&](int c, int i) { return PcmValue(ToneSample(c, first + i, rate), bits); });
}

std::vector<uint8_t> UlawBlock(const RecordingPlan& s, int gop) {
    UlawAudio audio;
    audio.chunkHeaderSize = kUlawChunkHeader;
    audio.chunkSize = kUlawChunk;
    for (int t = 0; t < s.audioTracks; ++t) {
        UlawTrack track;
        // Track t carries tone t, in 100 chunks a second.
        for (int64_t n = 0; n < kUlawRate; n += kUlawChunk) {
            std::vector<uint8_t> chunk(kUlawChunk);
            for (int i = 0; i < kUlawChunk; ++i)
                chunk[std::size_t(i)] =
                    UlawEncode(ToneSample(t, int64_t(gop) * kUlawRate + n + i, kUlawRate));
            track.chunks.push_back(std::move(chunk));
        }
        audio.tracks.push_back(std::move(track));
    }
    return EncodeUlawAudio(audio);
}

// Writes the recording GOP by GOP; holds one encoder per channel.
class RecordingWriter {
public:
    RecordingWriter(const RecordingPlan& plan, const TelemetryTrack& track)
        : plan_(plan), track_(track) {}

    // Each channel's encoder at the channel's size in `gop`; a channel whose
    // size changes there gets a new one, which starts with a key frame.
    bool OpenEncoders(int gop, std::string* error) {
        // Sized on first use; later calls keep the encoders already open.
        encoders_.resize(std::size_t(plan_.channels));
        codes_.resize(std::size_t(plan_.channels));
        for (int c = 0; c < plan_.channels; ++c) {
            const uint32_t code = ResolutionOf(plan_, c, gop);
            auto& encoder = encoders_[std::size_t(c)];
            // With the same code as in the last GOP, the encoder carries on.
            if (encoder && codes_[std::size_t(c)] == code)
                continue;
            PictureSize size{};
            PictureSizeOfCode(int(code), plan_.pal, &size);
            encoder = H264ChannelEncoder::Create({.channel = c,
                                                  .width = size.width,
                                                  .height = size.height,
                                                  .framesPerGop = FramesPerChannel(plan_),
                                                  .skippable = plan_.skippableChannels.contains(c),
                                                  .busyBitRate = plan_.busyBitRate},
                                                 error);
            // The code is stored even when Create fails; the call then returns false with Create's
            // error.
            codes_[std::size_t(c)] = code;
            if (!encoder)
                return false;
        }
        return true;
    }

    bool BuildGop(int gop, std::vector<uint8_t>* bytes, std::string* error) {
        if (!OpenEncoders(gop, error))
            return false;
        // The back link stays 0 here; the pair's writer or RingRecorder sets it when the GOP is
        // placed.
        GopBuilder builder(
            {.version = plan_.version,
             .channelCountCode = ChannelCountCode(plan_.channels),
             .time = plan_.startTime + uint32_t(gop),
             .sampleBitsCode = plan_.sampleBitsCode,
             // u-law tracks are always 8000 Hz; the code says so to the player.
             .sampleRateCode = plan_.audio == AudioKind::kUlaw ? 1 : plan_.sampleRateCode,
             .audioChannelsCode = plan_.audioChannelsCode,
             .prevGopLength = 0});
        const int frames = FramesPerChannel(plan_);
        // Frame numbers count from 1 in each channel.
        std::vector<uint32_t> frameNumbers(std::size_t(plan_.channels), 0);
        for (int c : FrameOrder(plan_, gop)) {
            if (!AddFrame(builder, c, ++frameNumbers[std::size_t(c)], error))
                return false;
        }
        if (plan_.audio == AudioKind::kPcm)
            builder.SetAudio(PcmBlock(plan_, gop));
        if (plan_.audio == AudioKind::kUlaw)
            builder.SetAudio(UlawBlock(plan_, gop));
        // Version 0 GOPs never carry telemetry.
        if (plan_.telemetry && plan_.version >= 1) {
            TelemetryBlock block = track_.Block(gop, frames);
            // A GOP listed in invalidLogGops gets a tag that fails the log tag check.
            block.invalidTag = plan_.damage.invalidLogGops.contains(gop);
            builder.SetTelemetry(block);
        }
        *bytes = builder.Build();
        return true;
    }

private:
    bool AddFrame(GopBuilder& builder, int c, uint32_t f, std::string* error) {
        EncodedFrame encoded;
        if (!encoders_[std::size_t(c)]->EncodeNext(&encoded, error))
            return false;
        builder.AddFrame({.channel = uint32_t(c),
                          .frameNumber = f,
                          .resolutionCode = codes_[std::size_t(c)],
                          .pal = plan_.pal,
                          .fps = plan_.version >= 3 ? plan_.fps : uint32_t(FramesPerChannel(plan_)),
                          .noSkip = !plan_.skippableChannels.contains(c),
                          .frameType = encoded.keyFrame ? 1u : 0u,
                          .data = std::move(encoded.data)});
        return true;
    }

    const RecordingPlan& plan_;
    const TelemetryTrack& track_;
    std::vector<std::unique_ptr<H264ChannelEncoder>> encoders_;
    std::vector<uint32_t> codes_;  // each encoder's resolution code
};

GopDamage DamageOf(const RecordingPlan& s, int gop) {
    // A growTo of 0 leaves the GOP at its own length.
    return {.badMagic = s.damage.badMagicGops.contains(gop),
            .growTo = s.damage.oversizedGops.contains(gop) ? kOversizedGop : 0};
}

}  // namespace

int FramesPerChannel(const RecordingPlan& plan) {
    // Versions 0 and 1 have 16 frames a channel, version 2 has 15, and versions 3 and 4 use the
    // plan's fps.
    if (plan.version <= 1)
        return 16;
    if (plan.version == 2)
        return 15;
    return int(plan.fps);
}

int16_t ToneSample(int tone, int64_t index, int sampleRate) {
    // Tone 0 is 400 Hz, tone 1 is 600 Hz, and so on, at amplitude 8000. fmod keeps only the phase
    // within a cycle, so large indexes do not lose precision in sin. At index 8000 and 8000 Hz,
    // tone 0 has done 400 whole cycles and gives 0.
    const double hz = 400.0 + 200.0 * tone;
    const double cycles = std::fmod(double(index) * hz / double(sampleRate), 1.0);
    return int16_t(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * cycles)));
}

bool WriteRecording(const RecordingPlan& plan, const std::string& dvrPath,
                    const std::string& inxPath, std::string* error) {
    if (!CheckPlan(plan, error))
        return false;
    const TelemetryTrack track(plan.route, plan.vehicleId);
    RecordingWriter writer(plan, track);
    std::unique_ptr<PairWriter> pair = PairWriter::Create(dvrPath, inxPath);
    if (!pair)
        return Refuse(error, "cannot create the recording files");
    // The leading filler comes before GOP 0.
    pair->AddGap(plan.leadingFillerBytes);
    for (int gop = 0; gop < plan.gopCount; ++gop) {
        std::vector<uint8_t> bytes;
        if (!writer.BuildGop(gop, &bytes, error))
            return false;
        // The gap is added after the GOP is built and before it is written, so it lies just ahead
        // of that GOP.
        if (auto gap = plan.gapsBefore.find(gop); gap != plan.gapsBefore.end())
            pair->AddGap(gap->second);
        if (!pair->AddGop(std::move(bytes), DamageOf(plan, gop)))
            return Refuse(error, "writing a GOP failed");
    }
    // Omitted entries and the cut take effect only when the index is finished.
    if (!pair->Finish({.omittedEntries = plan.damage.omittedIndexEntries,
                       .cutBytes = plan.damage.cutBytes,
                       .endTime = std::nullopt}))
        return Refuse(error, "writing the index failed");
    return true;
}

bool BuildRecordingGops(const RecordingPlan& plan, std::vector<std::vector<uint8_t>>* gops,
                        std::string* error) {
    if (!CheckPlan(plan, error))
        return false;
    const TelemetryTrack track(plan.route, plan.vehicleId);
    RecordingWriter writer(plan, track);
    // Empty slots are made first; on failure, the GOPs built so far remain and the rest stay
    // empty.
    gops->assign(size_t(plan.gopCount), {});
    for (int gop = 0; gop < plan.gopCount; ++gop) {
        if (!writer.BuildGop(gop, &(*gops)[size_t(gop)], error))
            return false;
    }
    return true;
}

}  // namespace recgen
