#include "platform/media/PlaneResizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/media/ResizeRows.h"

namespace {

std::vector<uint8_t> Noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> noise(bytes);
    for (uint8_t& byte : noise)
        byte = uint8_t(random());
    return noise;
}

struct Size {
    int width, height;
};

// A plane resized into a target whose rows are `gap` bytes longer than its
// width, the gap filled with a mark the resizer must leave alone.
std::vector<uint8_t> Resized(const std::vector<uint8_t>& plane, Size from, int fromPitch, Size to,
                             bool vectors, int gap = 0) {
    PlaneResizer resizer(vectors);
    EXPECT_TRUE(resizer.Prepare(from.width, from.height, to.width, to.height));
    const int pitch = to.width + gap;
    std::vector<uint8_t> target(size_t(pitch) * to.height, 0xa5);
    resizer.Resize(plane.data(), fromPitch, target.data(), pitch);
    return target;
}

// Each sample lies between the two source samples nearest its centre, the
// second weighing its distance in 256ths; at the edges the edge sample.
TEST(PlaneResizer, BlendsTheTwoSamplesNearestEachTargetSample) {
    const struct {
        Size from;
        std::vector<uint8_t> plane;
        Size to;
        std::vector<uint8_t> want;
    } cases[] = {
        {{4, 1}, {0, 100, 200, 255}, {2, 1}, {50, 228}},
        {{1, 4}, {0, 100, 200, 255}, {1, 2}, {50, 228}},
        {{2, 1}, {0, 200}, {4, 1}, {0, 50, 150, 200}},
        {{1, 2}, {0, 200}, {1, 4}, {0, 50, 150, 200}},
        {{2, 2}, {0, 200, 100, 60}, {1, 1}, {90}},
        {{3, 1}, {10, 20, 30}, {3, 1}, {10, 20, 30}},
        {{1, 1}, {77}, {3, 2}, {77, 77, 77, 77, 77, 77}},
    };
    for (const auto& c : cases)
        for (bool vectors : {true, false})
            EXPECT_EQ(Resized(c.plane, c.from, c.from.width, c.to, vectors), c.want)
                << c.from.width << " x " << c.from.height << " into " << c.to.width << " x "
                << c.to.height << (vectors ? " with" : " without") << " vectors";
}

// The vector code gives the bytes each sample picked alone gives, whether
// the row holds an even or odd count of blocks of eight and a tail, and it
// reads only the source plane (exactly sized here) and writes only the
// target's width of each row.
TEST(PlaneResizer, GivesTheSameBytesWithAndWithoutVectors) {
    const struct {
        Size from, to;
    } cases[] = {
        {{352, 288}, {320, 180}}, {{352, 288}, {328, 181}}, {{176, 144}, {163, 91}},
        {{100, 50}, {200, 100}},  {{16, 16}, {9, 9}},       {{7, 5}, {3, 2}},
        {{1, 1}, {8, 8}},         {{352, 288}, {352, 288}}, {{33, 17}, {40, 9}},
    };
    for (const auto& c : cases) {
        const int fromPitch = c.from.width + 5;
        const std::vector<uint8_t> plane =
            Noise(size_t(fromPitch) * (c.from.height - 1) + size_t(c.from.width), 3);
        const std::vector<uint8_t> vectors = Resized(plane, c.from, fromPitch, c.to, true, 3);
        EXPECT_EQ(vectors, Resized(plane, c.from, fromPitch, c.to, false, 3))
            << c.from.width << " x " << c.from.height << " into " << c.to.width << " x "
            << c.to.height;
        for (int y = 0; y < c.to.height; ++y)
            for (int x = c.to.width; x < c.to.width + 3; ++x)
                ASSERT_EQ(vectors[size_t(y) * (c.to.width + 3) + x], 0xa5) << "row " << y;
    }
}

// Eight samples' pairs must lie within one 16-byte shuffle: a row shrunk to
// less than about half is left to swscale.
TEST(PlaneResizer, RefusesARowShrunkBeyondOneShufflesReach) {
    const struct {
        int fromWidth, toWidth;
        bool prepared;
    } cases[] = {
        {352, 320, true},  {352, 176, true}, {352, 160, false}, {1920, 480, false},
        {1920, 960, true}, {16, 4, true},    {64, 8, false},    {176, 1280, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaneResizer().Prepare(c.fromWidth, 10, c.toWidth, 10), c.prepared)
            << c.fromWidth << " into " << c.toWidth;
}

// Every width through the 32- and 16-sample vectors and the tail, every
// weight of the second row.
TEST(BlendRows, BlendsEachSampleWithTheSecondRowsWeight) {
    for (int width : {1, 15, 16, 17, 31, 32, 33, 48, 100}) {
        const std::vector<uint8_t> a = Noise(size_t(width), 1), b = Noise(size_t(width), 2);
        for (int weight : {1, 64, 128, 255}) {
            std::vector<uint8_t> out(static_cast<size_t>(width));
            BlendRows(a.data(), b.data(), weight, out.data(), width);
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out[size_t(x)],
                          (a[size_t(x)] * (256 - weight) + b[size_t(x)] * weight + 128) >> 8)
                    << "width " << width << ", weight " << weight << ", sample " << x;
        }
    }
}

}  // namespace
