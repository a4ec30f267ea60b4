#include "platform/media/SurfaceScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Yuv {
    uint8_t y, u, v;
};

// BT.601 limited range: mid grey, red and green.
constexpr Yuv kGrey{126, 128, 128};
constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kGreen{145, 54, 34};

// A YV12 picture whose left half is one colour and right half another.
struct Picture {
    Picture(int width, int height, Yuv left, Yuv right)
        : luma(size_t(width) * height),
          vPlane(size_t(width / 2) * (height / 2)),
          uPlane(size_t(width / 2) * (height / 2)),
          source{luma.data(), vPlane.data(), uPlane.data(), width, width / 2, width, height, true} {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                luma[size_t(y) * width + x] = (x < width / 2 ? left : right).y;
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                const Yuv& c = x < width / 4 ? left : right;
                vPlane[size_t(y) * (width / 2) + x] = c.v;
                uPlane[size_t(y) * (width / 2) + x] = c.u;
            }
    }
    std::vector<uint8_t> luma, vPlane, uPlane;
    ScalerSource source;
};

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const uint8_t* pixels, int pitch, int x, int y) {
    uint32_t word = 0;
    std::memcpy(&word, pixels + size_t(y) * pitch + size_t(x) * 4, 4);
    return {int(word >> 16 & 0xff), int(word >> 8 & 0xff), int(word & 0xff)};
}

::testing::AssertionResult Near(Rgb actual, Rgb want, int x, int y) {
    if (std::abs(actual.r - want.r) <= 4 && std::abs(actual.g - want.g) <= 4 &&
        std::abs(actual.b - want.b) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") " << actual.r << "," << actual.g << "," << actual.b
           << " instead of " << want.r << "," << want.g << "," << want.b;
}

// Every target size, aligned or not, odd or even, gets the same colours in
// every pixel it covers.
TEST(SurfaceScaler, ConvertsYv12IntoRgbAtEveryTargetSize) {
    const struct {
        int width, height;
    } sizes[] = {{320, 180}, {317, 181}, {352, 288}, {704, 576}, {33, 7}, {1, 1}};
    Picture grey(352, 288, kGrey, kGrey);
    for (const auto& size : sizes) {
        SurfaceScaler scaler;
        int pitch = 0;
        const uint8_t* pixels = scaler.Scale(grey.source, size.width, size.height, &pitch);
        ASSERT_NE(pixels, nullptr) << size.width << " x " << size.height;
        EXPECT_GE(pitch, size.width * 4);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                ASSERT_TRUE(Near(PixelAt(pixels, pitch, x, y), {128, 128, 128}, x, y))
                    << size.width << " x " << size.height;
    }
}

// The chroma planes reach their colours: V before U in YV12, each half its own.
TEST(SurfaceScaler, KeepsEachHalfOfThePictureItsColour) {
    Picture halves(352, 288, kRed, kGreen);
    SurfaceScaler scaler;
    int pitch = 0;
    const uint8_t* pixels = scaler.Scale(halves.source, 317, 181, &pitch);
    ASSERT_NE(pixels, nullptr);
    for (int y : {0, 90, 180}) {
        EXPECT_TRUE(Near(PixelAt(pixels, pitch, 10, y), {254, 0, 0}, 10, y));
        EXPECT_TRUE(Near(PixelAt(pixels, pitch, 300, y), {0, 255, 1}, 300, y));
    }
}

// Setting a conversion up costs more than converting a small picture: one is
// set up per change of sizes or kind, not per picture.
TEST(SurfaceScaler, SetsUpAConversionOnlyWhenWhatItConvertsChanges) {
    Picture cif(352, 288, kGrey, kGrey);
    Picture hd(1920, 1080, kGrey, kGrey);
    std::vector<uint32_t> bgr(size_t(352) * 288, 0x00808080);
    const ScalerSource pixels{reinterpret_cast<const uint8_t*>(bgr.data()),
                              nullptr,
                              nullptr,
                              352 * 4,
                              0,
                              352,
                              288,
                              false};
    struct Step {
        const ScalerSource* source;
        int width, height;
        int setupsAfter;
    };
    const Step steps[] = {
        {&cif.source, 320, 180, 1}, {&cif.source, 320, 180, 1}, {&cif.source, 320, 180, 1},
        {&cif.source, 640, 360, 2}, {&cif.source, 640, 360, 2}, {&hd.source, 640, 360, 3},
        {&hd.source, 640, 360, 3},  {&pixels, 640, 360, 4},     {&pixels, 640, 360, 4},
        {&cif.source, 320, 180, 5},
    };
    SurfaceScaler scaler;
    int index = 0;
    for (const Step& step : steps) {
        int pitch = 0;
        const uint8_t* scaled = scaler.Scale(*step.source, step.width, step.height, &pitch);
        ASSERT_NE(scaled, nullptr) << "step " << index;
        EXPECT_TRUE(Near(PixelAt(scaled, pitch, step.width - 1, step.height - 1), {128, 128, 128},
                         step.width - 1, step.height - 1))
            << "step " << index;
        EXPECT_EQ(scaler.Setups(), step.setupsAfter) << "step " << index;
        ++index;
    }
}

}  // namespace
