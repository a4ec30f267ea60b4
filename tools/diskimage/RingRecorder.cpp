/*
 * Builds test GOPs with recgen's GopBuilder and lays GOPs, built here or given whole, into a ring
 * of raw offsets of a SparseImage. Both appends go through Place, which pads each GOP to whole
 * 512-byte sectors, wraps when needed, and keeps the sector count as the next GOP's back link.
 * LiveGops then works out from the placements which GOPs later ones left intact.
 */
#include "tools/diskimage/RingRecorder.h"

#include <stdexcept>

#include "format/FrameHeader.h"
#include "tools/recgen/GopBuilder.h"

namespace diskimage {
namespace {

uint32_t RoundUp512(uint32_t n) {
    // Rounds up to whole sectors: 1500 gives 1536, 512 stays 512.
    return (n + 511) / 512 * 512;
}

}  // namespace

std::vector<uint8_t> MakeTestGop(uint32_t time, uint32_t payload, uint32_t prevSectors,
                                 uint32_t statedLength, uint32_t copiedHeaderAt) {
    recgen::GopFields fields;
    fields.time = time;
    fields.prevGopLength = prevSectors;
    // The split needs the second header to start past the first header and inside the payload;
    // otherwise the GOP is one frame.
    const bool split = copiedHeaderAt >= uint32_t(kFrameHeaderSize) && copiedHeaderAt < payload;
    fields.copyGopFields = split;
    recgen::GopBuilder builder(fields);
    recgen::GopFrame frame;
    frame.frameType = 1;
    // 0xAB never forms the frame magic, so no sector inside a GOP looks like
    // a GOP start unless a copied header lies on one.
    if (split) {
        // The first frame's data ends where the second header is to start, copiedHeaderAt bytes
        // in.
        frame.data.assign(copiedHeaderAt - kFrameHeaderSize, 0xAB);
        builder.AddFrame(frame);
        frame.channel = 1;
        payload -= copiedHeaderAt;
    }
    frame.data.assign(payload, 0xAB);
    builder.AddFrame(std::move(frame));
    std::vector<uint8_t> gop = builder.Build();
    // The length field is changed after Build, so the GOP bytes keep their true size.
    if (statedLength > 0) {
        FrameHeader header = ReadFrameHeader(gop.data());
        header.gopLength = statedLength;
        WriteFrameHeader(header, gop.data());
    }
    return gop;
}

RingRecorder::RingRecorder(SparseImage& image, const RingSpan& span, uint64_t startRaw,
                           uint32_t firstEntry)
    : image_(image), span_(span), next_(startRaw), nextEntry_(firstEntry) {
    // The start must be sector-aligned, at or past begin and before the wrap limit.
    if (startRaw % 512 != 0 || startRaw < span.begin || startRaw >= span.wrapLimit)
        throw std::invalid_argument("ring: start outside the ring");
}

const PlacedGop& RingRecorder::Append(uint32_t time, uint32_t payload, uint32_t statedLength,
                                      uint32_t copiedHeaderAt) {
    return Place(time, MakeTestGop(time, payload, prevSectors_, statedLength, copiedHeaderAt));
}

const PlacedGop& RingRecorder::AppendGop(std::vector<uint8_t> gop) {
    if (gop.size() < size_t(kFrameHeaderSize))
        throw std::invalid_argument("ring: a GOP shorter than its header");
    FrameHeader first = ReadFrameHeader(gop.data());
    first.prevGopLength = prevSectors_;
    WriteFrameHeader(first, gop.data());
    recgen::RefreshCopiedGopFields(gop);
    return Place(first.time, std::move(gop));
}

const PlacedGop& RingRecorder::Place(uint32_t time, std::vector<uint8_t> gop) {
    const uint32_t size = RoundUp512(uint32_t(gop.size()));
    // For example, with end 10240, next_ 8704 and a 2048-byte GOP, 10752 passes the end, so the
    // GOP goes to begin.
    if (next_ >= span_.wrapLimit || next_ + size > span_.end) {
        next_ = span_.begin;
        wrapped_ = true;
    }
    gop.resize(size, 0);
    image_.Write(span_.imageBase + next_, gop);
    written_.push_back({next_, size, time, nextEntry_});
    next_ += size;
    // The entry number is stored before it advances, so the first GOP gets firstEntry.
    nextEntry_ = NextIndexEntry(nextEntry_);
    prevSectors_ = size / 512;
    // The reference points into written_ and may be invalidated by the next append.
    return written_.back();
}

std::vector<PlacedGop> LiveGops(const std::vector<PlacedGop>& written) {
    std::vector<PlacedGop> live;
    for (size_t i = 0; i < written.size(); ++i) {
        const PlacedGop& g = written[i];
        bool overwritten = false;
        // Only a later GOP whose byte range [raw, raw + size) intersects this one's counts as
        // overwriting it: a GOP at 0 of 1024 bytes is dropped by a later one at 512.
        for (size_t j = i + 1; j < written.size() && !overwritten; ++j)
            overwritten =
                written[j].raw < g.raw + g.size && g.raw < written[j].raw + written[j].size;
        if (!overwritten)
            live.push_back(g);
    }
    return live;
}

}  // namespace diskimage
