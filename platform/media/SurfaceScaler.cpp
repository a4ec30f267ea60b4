#include "platform/media/SurfaceScaler.h"

#include <cstddef>

#include "platform/media/Align.h"
#include "platform/media/PlaneResizer.h"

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
    PlaneResizer planes[3];  // YV12's Y, U and V to the target size, where it can
    bool byPlanes = false;   // or else:
    Context resize;          // the source to the target size, in the source's format
    Context convert;         // for YV12: the resized planes to 32-bit pixels
};

// The resized YV12 planes (Y, then U, then V; rows planePitch_ and half of
// it apart) and the 32-bit pixels (convertedWidth_ x convertedHeight_).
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
    if ((contexts_->resize != nullptr || contexts_->convert != nullptr) &&
        conversion == conversion_)
        return true;
    // Plane rows on 32-byte boundaries, as swscale's vector code wants them;
    // its conversion writes rows of whole 16 pixels and pairs of rows.
    const int planePitch = AlignUp(conversion.width, 32);
    const int cw = AlignUp(conversion.width, 16), ch = AlignUp(conversion.height, 2);
    contexts_->byPlanes = conversion.yv12 && PreparePlanes(conversion);
    const AVPixelFormat format = conversion.yv12 ? AV_PIX_FMT_YUV420P : kPixels;
    contexts_->resize = contexts_->byPlanes
                            ? nullptr
                            : MakeContext(conversion.sourceWidth, conversion.sourceHeight, format,
                                          conversion.width, conversion.height, format);
    contexts_->convert =
        conversion.yv12 ? MakeContext(cw, ch, AV_PIX_FMT_YUV420P, cw, ch, kPixels) : nullptr;
    // A YV12 picture converted straight into the caller's memory never needs
    // the pixels: they are made at the first Pixels.
    memory_->planes = conversion.yv12 ? ZeroedBlock(size_t(planePitch) * ch * 3 / 2) : nullptr;
    memory_->pixels = conversion.yv12 ? nullptr : ZeroedBlock(size_t(cw) * 4 * ch);
    const bool made = (contexts_->byPlanes || contexts_->resize != nullptr) &&
                      (conversion.yv12 ? contexts_->convert != nullptr && memory_->planes != nullptr
                                       : memory_->pixels != nullptr);
    if (!made) {
        contexts_->resize.reset();
        contexts_->convert.reset();
        return false;
    }
    conversion_ = conversion;
    planePitch_ = planePitch;
    convertedWidth_ = cw;
    convertedHeight_ = ch;
    ++setups_;
    return true;
}

// Whether the planes are resized by our own resizers; a YV12 picture's
// chroma planes are half its size, rounded up.
bool SurfaceScaler::PreparePlanes(const Conversion& conversion) {
    const int sw = conversion.sourceWidth, sh = conversion.sourceHeight;
    const int w = conversion.width, h = conversion.height;
    if (sw < 1 || sh < 1 || w < 1 || h < 1)
        return false;
    PlaneResizer* planes = contexts_->planes;
    return planes[0].Prepare(sw, sh, w, h) &&
           planes[1].Prepare((sw + 1) / 2, (sh + 1) / 2, (w + 1) / 2, (h + 1) / 2) &&
           planes[2].Prepare((sw + 1) / 2, (sh + 1) / 2, (w + 1) / 2, (h + 1) / 2);
}

// Plane 0 is Y, 1 is U, 2 is V, as swscale orders them.
const uint8_t* SurfaceScaler::Plane(int index) const {
    const uint8_t* y = memory_->planes.get();
    const size_t luma = size_t(planePitch_) * convertedHeight_;
    const size_t chroma = size_t(planePitch_ / 2) * (convertedHeight_ / 2);
    return index == 0 ? y : y + luma + chroma * size_t(index - 1);
}

// Into the planes (YV12) or straight into the pixels (32-bit).
bool SurfaceScaler::Resize(const ScalerSource& source, int width, int height) {
    if (!Prepare({source.width, source.height, source.yv12, width, height}))
        return false;
    converted_ = !source.yv12;
    // The planes' order is Y, U, V; YV12 keeps V before U.
    const uint8_t* from[4] = {source.y, source.u, source.v, nullptr};
    const int fromPitches[4] = {source.yPitch, source.chromaPitch, source.chromaPitch, 0};
    if (contexts_->byPlanes) {
        for (int i = 0; i < 3; ++i)
            contexts_->planes[i].Resize(from[i], fromPitches[i], const_cast<uint8_t*>(Plane(i)),
                                        i == 0 ? planePitch_ : planePitch_ / 2);
        return true;
    }
    uint8_t* to[4] = {memory_->pixels.get(), nullptr, nullptr, nullptr};
    int toPitches[4] = {convertedWidth_ * 4, 0, 0, 0};
    if (source.yv12) {
        for (int i = 0; i < 3; ++i)
            to[i] = const_cast<uint8_t*>(Plane(i));
        toPitches[0] = planePitch_;
        toPitches[1] = toPitches[2] = planePitch_ / 2;
    }
    return sws_scale(contexts_->resize.get(), from, fromPitches, 0, source.height, to, toPitches) ==
           height;
}

bool SurfaceScaler::ConvertsInPlace() const {
    return conversion_.yv12 && convertedWidth_ == conversion_.width &&
           convertedHeight_ == conversion_.height;
}

bool SurfaceScaler::ConvertInto(uint8_t* target, int pitch) {
    const uint8_t* from[4] = {Plane(0), Plane(1), Plane(2), nullptr};
    const int fromPitches[4] = {planePitch_, planePitch_ / 2, planePitch_ / 2, 0};
    uint8_t* to[4] = {target, nullptr, nullptr, nullptr};
    const int toPitches[4] = {pitch, 0, 0, 0};
    return sws_scale(contexts_->convert.get(), from, fromPitches, 0, convertedHeight_, to,
                     toPitches) == convertedHeight_;
}

// The padding converts too and is never shown.
const uint8_t* SurfaceScaler::Pixels(int* pitch) {
    if (memory_->pixels == nullptr)
        memory_->pixels = ZeroedBlock(size_t(convertedWidth_) * 4 * convertedHeight_);
    if (memory_->pixels == nullptr ||
        (!converted_ && !ConvertInto(memory_->pixels.get(), convertedWidth_ * 4)))
        return nullptr;
    converted_ = true;
    *pitch = convertedWidth_ * 4;
    return memory_->pixels.get();
}

const uint8_t* SurfaceScaler::Scale(const ScalerSource& source, int width, int height, int* pitch) {
    return Resize(source, width, height) ? Pixels(pitch) : nullptr;
}
