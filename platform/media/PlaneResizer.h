// PlaneResizer: resizes one 8-bit plane of a picture (the Y, U or V of a
// YV12 picture) with two taps each way, as panes show pictures however far
// they shrink: each target sample blends the two source samples nearest to
// it along a row, taken from a blend of the two source rows nearest to its
// row. Rows are blended first, across the source's width, 16 or 32 samples
// at a time; each target row then takes its pairs from that one row with
// byte shuffles, eight samples at a time. swscale's resize with the same
// filter runs every source row through vector gathers, which are slow on
// current processors: a CIF picture into a pane of the 16-pane layout
// costs it about twice as much (bench_scaler). Where a row shrinks to less
// than about half, eight samples' pairs no longer lie in one shuffle's
// reach, and swscale is the quicker.
//
// Threads: one at a time; each scaler owns its resizers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/ResizeRows.h"

class PlaneResizer {
public:
    // `vectors` false picks each sample on its own, as on a processor
    // without byte shuffles; the result is the same.
    explicit PlaneResizer(bool vectors = true) : vectors_(vectors) {}

    // Sets the taps up for a `fromWidth` x `fromHeight` plane into a
    // `toWidth` x `toHeight` one, every size at least 1; false where a row
    // shrinks too far for this resizer (see above).
    bool Prepare(int fromWidth, int fromHeight, int toWidth, int toHeight);
    // The source plane, rows `fromPitch` bytes apart, into the target's,
    // rows `toPitch` bytes apart.
    void Resize(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch);

private:
    // Where each target sample (or row) lies between two source samples:
    // `first` and the next, which weighs `weight` of 256.
    struct Taps {
        std::vector<int32_t> first;
        std::vector<int> weight;
        void Place(int from, int to);
    };

    const uint8_t* SourceRow(const uint8_t* from, int fromPitch, int row);

    Taps rows_;
    ColumnTaps columns_;
    std::vector<uint8_t> row_;  // one source row's width, padded
    int fromWidth_ = 0;
    bool vectors_;
};
