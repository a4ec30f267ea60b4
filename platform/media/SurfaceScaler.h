// SurfaceScaler: converts and stretches one picture into 32-bit pixels
// (0xRRGGBB in the low bytes, as platform/gdi's buffers hold them) with
// libswscale. The source is planar YV12 (BT.601 limited range, as the
// decoders give it) or 32-bit pixels. The result lies in the scaler's own
// memory, kept with the conversion from one picture to the next while the
// sizes and the source's kind stay the same.
//
// A YV12 picture is resized as YV12 first and then converted at the target
// size, into rows padded to 32 pixels and an even count: swscale converts
// such a picture with its vector code, and the same picture resized and
// converted in one pass costs twice as much, ten times as much at a width
// not a multiple of 16 or an odd height.
//
// Threads: one at a time; each surface owns its scaler.
#pragma once

#include <cstdint>
#include <memory>

struct SwsContext;

// One source picture: YV12 planes (y, v, u with their pitches in bytes) or
// 32-bit pixels (y with its pitch in bytes; v and u null).
struct ScalerSource {
    const uint8_t* y;
    const uint8_t* v;
    const uint8_t* u;
    int yPitch;
    int chromaPitch;
    int width;
    int height;
    bool yv12;
};

class SurfaceScaler {
public:
    SurfaceScaler();
    ~SurfaceScaler();
    SurfaceScaler(const SurfaceScaler&) = delete;
    SurfaceScaler& operator=(const SurfaceScaler&) = delete;

    // The source as `width` x `height` pixels, rows `*pitch` bytes apart, in
    // memory the scaler keeps until the next call; null when the conversion
    // cannot be set up.
    const uint8_t* Scale(const ScalerSource& source, int width, int height, int* pitch);

    // How many conversions this scaler has set up so far.
    int Setups() const { return setups_; }

private:
    // What is converted: source size and kind, target size.
    struct Conversion {
        int sourceWidth = 0, sourceHeight = 0;
        bool yv12 = false;
        int width = 0, height = 0;
        bool operator==(const Conversion&) const = default;
    };
    struct Contexts;
    struct Memory;

    bool Prepare(const Conversion& conversion);
    bool Resize(const ScalerSource& source);
    bool Convert();

    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<Memory> memory_;
    Conversion conversion_;
    int paddedWidth_ = 0, paddedHeight_ = 0;
    int setups_ = 0;
};
