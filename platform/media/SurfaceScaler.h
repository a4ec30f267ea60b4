// SurfaceScaler: converts and stretches one picture into 32-bit pixels
// (0xRRGGBB in the low bytes, as platform/gdi's buffers hold them) with
// libswscale. The source is planar YV12 (BT.601 limited range, as the
// decoders give it) or 32-bit pixels. The result lies in the scaler's own
// memory, kept with the conversion from one picture to the next while the
// sizes and the source's kind stay the same.
//
// A YV12 picture is resized as YV12 first, plane by plane by PlaneResizer
// where that is the quicker (every size but a shrink to less than about
// half) and by swscale elsewhere, and then converted at the target size by
// swscale: it converts an even count of rows with its vector code, and the
// same picture resized and converted in one pass costs twice as much, ten
// times as much at an odd height. The conversion goes into the
// scaler's memory (rows padded to 16 pixels and an even count) or, when the
// target's size needs no padding, straight into the caller's.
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
    // cannot be set up. Resize, then Pixels.
    const uint8_t* Scale(const ScalerSource& source, int width, int height, int* pitch);

    // Resizes the source for a `width` x `height` target; false when the
    // conversion cannot be set up.
    bool Resize(const ScalerSource& source, int width, int height);
    // The resized picture as 32-bit pixels in the scaler's memory.
    const uint8_t* Pixels(int* pitch);
    // Whether ConvertInto may write the resized YV12 picture straight into
    // memory of exactly the target's size: a width of whole 16 pixels and an
    // even height (the conversion writes nothing beyond them).
    bool ConvertsInPlace() const;
    // Converts the resized YV12 picture into `target`, rows `pitch` bytes
    // apart; only where ConvertsInPlace.
    bool ConvertInto(uint8_t* target, int pitch);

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
    bool PreparePlanes(const Conversion& conversion);
    const uint8_t* Plane(int index) const;

    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<Memory> memory_;
    Conversion conversion_;
    int planePitch_ = 0;                            // of the resized Y plane
    int convertedWidth_ = 0, convertedHeight_ = 0;  // padded to 16 and even
    bool converted_ = false;                        // Pixels holds the resized picture
    int setups_ = 0;
};
