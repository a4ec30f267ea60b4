#include "platform/media/PlaneResizer.h"

#include <algorithm>
#include <cstring>

// Target sample i covers source positions i * from / to to (i + 1) * from /
// to. Its centre, in 256ths of a sample, lies between two source samples;
// at either end it is kept on the source's edge sample, where the second
// weighs nothing.
void PlaneResizer::Taps::Place(int from, int to) {
    first.resize(size_t(to));
    weight.resize(size_t(to));
    const int64_t last = int64_t(from - 1) * 256;
    for (int i = 0; i < to; ++i) {
        const int64_t centre = int64_t(2 * i + 1) * from * 256 / (int64_t(2) * to) - 128;
        const int64_t at = std::clamp<int64_t>(centre, 0, last);
        first[size_t(i)] = int32_t(at >> 8);
        weight[size_t(i)] = int(at & 255);
    }
}

bool PlaneResizer::Prepare(int fromWidth, int fromHeight, int toWidth, int toHeight) {
    Taps columns;
    columns.Place(fromWidth, toWidth);
    if (!columns_.Place(columns.first, columns.weight))
        return false;
    rows_.Place(fromHeight, toHeight);
    row_.assign(size_t(fromWidth) + kPickedRowPadding, 0);
    fromWidth_ = fromWidth;
    return true;
}

// Target row `row`'s source row, blended from its two where the second
// weighs anything, in the resizer's own padded row.
const uint8_t* PlaneResizer::SourceRow(const uint8_t* from, int fromPitch, int row) {
    const uint8_t* a = from + size_t(rows_.first[size_t(row)]) * fromPitch;
    const int weight = rows_.weight[size_t(row)];
    if (weight == 0)
        std::memcpy(row_.data(), a, size_t(fromWidth_));
    else
        BlendRows(a, a + fromPitch, weight, row_.data(), fromWidth_);
    return row_.data();
}

void PlaneResizer::Resize(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch) {
    for (size_t y = 0; y < rows_.first.size(); ++y)
        columns_.Pick(SourceRow(from, fromPitch, int(y)), to + y * size_t(toPitch), vectors_);
}
