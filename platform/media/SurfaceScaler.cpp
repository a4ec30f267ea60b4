#include "platform/media/SurfaceScaler.h"

#include <cstddef>

#include "platform/media/Align.h"

extern "C" {
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

// BGR0 in memory is 0xRRGGBB in the low bytes of a little-endian word.
constexpr AVPixelFormat kPixels = AV_PIX_FMT_BGR0;

struct ContextFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using Context = std::unique_ptr<SwsContext, ContextFree>;

struct AvFree {
    void operator()(uint8_t* memory) const { av_free(memory); }
};
using Block = std::unique_ptr<uint8_t, AvFree>;

// Zeroed and aligned as swscale's vector code wants its rows.
Block ZeroedBlock(size_t bytes) {
    return Block(static_cast<uint8_t*>(av_mallocz(bytes)));
}

// Two taps each way, however far the picture shrinks: a 1920 x 1080 picture
// into a pane of a 16-pane layout costs a third of what the filter widened
// to the shrink would, for a pane's worth of detail.
Context MakeContext(int fromWidth, int fromHeight, AVPixelFormat from, int toWidth, int toHeight,
                    AVPixelFormat to) {
    return Context(sws_getContext(fromWidth, fromHeight, from, toWidth, toHeight, to,
                                  SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
}

}  // namespace

struct SurfaceScaler::Contexts {
    Context resize;   // the source to the target size, in the source's format
    Context convert;  // for YV12: the resized planes to 32-bit pixels
};

// The resized YV12 planes (Y, then U, then V) and the 32-bit pixels, both
// paddedWidth_ x paddedHeight_.
struct SurfaceScaler::Memory {
    Block planes;
    Block pixels;
};

SurfaceScaler::SurfaceScaler() : contexts_(new Contexts), memory_(new Memory) {}

SurfaceScaler::~SurfaceScaler() = default;

// What is set up is kept while what it converts stays the same. swscale's
// own cache cannot tell: it compares the formats asked for with those it
// keeps, and it keeps BGR0 as BGRA, so it would set up anew every picture.
bool SurfaceScaler::Prepare(const Conversion& conversion) {
    if (contexts_->resize != nullptr && conversion == conversion_)
        return true;
    const int pw = AlignUp(conversion.width, 32), ph = AlignUp(conversion.height, 2);
    const AVPixelFormat source = conversion.yv12 ? AV_PIX_FMT_YUV420P : kPixels;
    const AVPixelFormat resized = conversion.yv12 ? AV_PIX_FMT_YUV420P : kPixels;
    contexts_->resize = MakeContext(conversion.sourceWidth, conversion.sourceHeight, source,
                                    conversion.width, conversion.height, resized);
    contexts_->convert =
        conversion.yv12 ? MakeContext(pw, ph, AV_PIX_FMT_YUV420P, pw, ph, kPixels) : nullptr;
    memory_->planes = conversion.yv12 ? ZeroedBlock(size_t(pw) * ph * 3 / 2) : nullptr;
    memory_->pixels = ZeroedBlock(size_t(pw) * 4 * ph);
    const bool made =
        contexts_->resize != nullptr && memory_->pixels != nullptr &&
        (!conversion.yv12 || (contexts_->convert != nullptr && memory_->planes != nullptr));
    if (!made) {
        contexts_->resize.reset();
        return false;
    }
    conversion_ = conversion;
    paddedWidth_ = pw;
    paddedHeight_ = ph;
    ++setups_;
    return true;
}

// Into the planes (YV12) or straight into the pixels (32-bit).
bool SurfaceScaler::Resize(const ScalerSource& source) {
    // swscale's planar order is Y, U, V; YV12 keeps V before U.
    const uint8_t* from[4] = {source.y, source.u, source.v, nullptr};
    const int fromPitches[4] = {source.yPitch, source.chromaPitch, source.chromaPitch, 0};
    uint8_t* to[4] = {memory_->pixels.get(), nullptr, nullptr, nullptr};
    int toPitches[4] = {paddedWidth_ * 4, 0, 0, 0};
    if (source.yv12) {
        uint8_t* y = memory_->planes.get();
        uint8_t* u = y + size_t(paddedWidth_) * paddedHeight_;
        uint8_t* v = u + size_t(paddedWidth_ / 2) * (paddedHeight_ / 2);
        to[0] = y, to[1] = u, to[2] = v;
        toPitches[0] = paddedWidth_;
        toPitches[1] = toPitches[2] = paddedWidth_ / 2;
    }
    return sws_scale(contexts_->resize.get(), from, fromPitches, 0, source.height, to, toPitches) ==
           conversion_.height;
}

// The whole padded picture: the padding converts too and is never shown.
bool SurfaceScaler::Convert() {
    const uint8_t* y = memory_->planes.get();
    const uint8_t* u = y + size_t(paddedWidth_) * paddedHeight_;
    const uint8_t* v = u + size_t(paddedWidth_ / 2) * (paddedHeight_ / 2);
    const uint8_t* from[4] = {y, u, v, nullptr};
    const int fromPitches[4] = {paddedWidth_, paddedWidth_ / 2, paddedWidth_ / 2, 0};
    uint8_t* to[4] = {memory_->pixels.get(), nullptr, nullptr, nullptr};
    const int toPitches[4] = {paddedWidth_ * 4, 0, 0, 0};
    return sws_scale(contexts_->convert.get(), from, fromPitches, 0, paddedHeight_, to,
                     toPitches) == paddedHeight_;
}

const uint8_t* SurfaceScaler::Scale(const ScalerSource& source, int width, int height, int* pitch) {
    if (!Prepare({source.width, source.height, source.yv12, width, height}) || !Resize(source) ||
        (source.yv12 && !Convert()))
        return nullptr;
    *pitch = paddedWidth_ * 4;
    return memory_->pixels.get();
}
