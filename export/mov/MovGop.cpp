#include "export/mov/MovGop.h"

#include <algorithm>

#include "export/mov/AnnexBUnits.h"
#include "export/mov/MovGopAudio.h"
#include "format/CodeTables.h"
#include "format/FrameHeader.h"

namespace {

// The movie writer takes 4, 12 or 16 channels by their codes and 8 for any
// other code.
int ChannelCountOf(uint32_t code) {
    const int channels = ChannelCountOfCode(int(code));
    return channels == 4 || channels == 12 || channels == 16 ? channels : 8;
}

bool ReadFrame(const FrameHeader& header, std::span<const uint8_t> data, MovFrame* frame) {
    frame->channel = int(header.channel);
    frame->keyFrame = header.frameType == 1;
    std::vector<std::span<const uint8_t>> units;
    if (!SplitAnnexB(data, &units))
        return false;
    for (std::span<const uint8_t> unit : units) {
        const int type = NalTypeOf(unit);
        if (type == kNalSps)
            frame->sps = unit;
        else if (type == kNalPps)
            frame->pps = unit;
        else if (type != kNalSei)
            frame->units.push_back(unit);
    }
    // The sample description stores a parameter set's length in 16 bits.
    constexpr size_t kMaxParameterSet = 0xFFFF;
    return !frame->units.empty() && frame->sps.size() <= kMaxParameterSet &&
           frame->pps.size() <= kMaxParameterSet;
}

// Picture size of a resolution code (codes without a size give 352 x 288 or 240).
void MovPictureSize(uint32_t resolutionCode, bool pal, int* width, int* height) {
    constexpr int kCifCode = 6;  // the size of codes without one of their own
    PictureSize size{};
    if (!PictureSizeOfCode(int(resolutionCode), pal, &size))
        PictureSizeOfCode(kCifCode, pal, &size);
    *width = size.width;
    *height = size.height;
}

void NoteTrack(const FrameHeader& header, MovTrack* track) {
    if (track->present)
        return;
    track->present = true;
    track->fps = int(header.fps);
    MovPictureSize(header.resolutionCode, header.pal, &track->width, &track->height);
}

// A frame the parse located: where its data starts and its own header.
struct LocatedFrame {
    uint32_t offset = 0;
    FrameHeader header;
};

// The frames the record locates (a frame's offset is 0 where the parse
// entered none) inside the video part [0, videoEnd), in the order of the GOP.
// A location that does not lie there behind a header of its channel (a
// record that is not this GOP's) damages its channel.
std::vector<LocatedFrame> LocateFrames(const uint8_t* gop, size_t videoEnd, const GopInfo& info,
                                       MovGop* out) {
    std::vector<LocatedFrame> frames;
    for (int c = 0; c < kMovChannels; ++c) {
        for (int f = 0; f < kMaxFramesPerChannel; ++f) {
            const uint32_t offset = info.frameOffset[c][f];
            const uint32_t length = info.frameLength[c][f];
            if (offset == 0)
                continue;
            const bool inside = offset >= uint32_t(kFrameHeaderSize) && offset <= videoEnd &&
                                length <= videoEnd - offset;
            const FrameHeader header =
                inside ? ReadFrameHeader(gop + offset - kFrameHeaderSize) : FrameHeader{};
            if (!inside || header.magic != kFrameMagic || int(header.channel) != c ||
                header.frameLength != length) {
                out->damaged[size_t(c)] = true;
                continue;
            }
            frames.push_back({offset, header});
        }
    }
    std::sort(frames.begin(), frames.end(),
              [](const LocatedFrame& a, const LocatedFrame& b) { return a.offset < b.offset; });
    return frames;
}

// After a frame walk that broke off (the frames located end before the video
// part does) the frames that followed are lost: a channel is whole only when
// it had as many frames as its headers say it has.
void DamageIncomplete(const std::array<int, kMovChannels>& seen, MovGop* out) {
    for (int c = 0; c < kMovChannels; ++c) {
        const MovTrack& track = out->tracks[size_t(c)];
        if (!track.present || seen[size_t(c)] < track.fps)
            out->damaged[size_t(c)] = true;
    }
}

// Every frame the record locates, split into its units.
void ReadFrames(const uint8_t* gop, size_t videoEnd, const GopInfo& info, MovGop* out) {
    std::array<int, kMovChannels> seen{};
    size_t end = kFrameHeaderSize;  // where the walk stood: after the last frame located
    for (const LocatedFrame& located : LocateFrames(gop, videoEnd, info, out)) {
        const FrameHeader& header = located.header;
        out->time = header.time;
        end = located.offset + header.frameLength;
        // A GOP without video has one header and no frame data.
        if (header.frameLength == 0 || int(header.channel) >= out->channelCount)
            continue;
        NoteTrack(header, &out->tracks[header.channel]);
        ++seen[header.channel];
        MovFrame frame;
        if (ReadFrame(header, std::span<const uint8_t>(gop + located.offset, header.frameLength),
                      &frame))
            out->frames.push_back(std::move(frame));
        else
            out->damaged[header.channel] = true;
    }
    if (end < videoEnd)
        DamageIncomplete(seen, out);
}

}  // namespace

uint32_t MovFrame::SampleSize() const {
    uint32_t size = 0;
    for (std::span<const uint8_t> unit : units)
        size += uint32_t(4 + unit.size());
    return size;
}

bool ReadMovGop(const uint8_t* gop, size_t length, const GopInfo& info, MovGop* out) {
    *out = MovGop{};
    if (gop == nullptr || length < size_t(kFrameHeaderSize))
        return false;
    const FrameHeader first = ReadFrameHeader(gop);
    if (first.magic != kFrameMagic || (first.version != 3 && first.version != 4))
        return false;
    const uint64_t tail = uint64_t(first.audioLength) + first.logLength;
    if (first.gopLength > length || tail + kFrameHeaderSize > first.gopLength)
        return false;
    out->channelCount = ChannelCountOf(first.channelCountCode);
    out->time = first.time;
    const size_t videoEnd = first.gopLength - size_t(tail);
    ReadFrames(gop, videoEnd, info, out);
    ReadMovGopAudio(gop, first, videoEnd, out);
    out->hasTelemetry = first.logLength > 0;
    out->telemetry = SubtitleTelemetryOf(info);
    return true;
}
