/*
 * Carries out the DirectDraw surface for three kinds: the primary, with no pixels, and YV12 and
 * 32-bit off-screen surfaces with their own memory or, for YV12, the caller's. Lock, GetDC and
 * SetSurfaceDesc exclude each other through `locked_` and `dc_`, both checked under `mutex_`. Blt
 * checks the source under the source's lock and builds a ScalerSource over the source rectangle.
 * It then either scales into this surface's memory or goes through the clipper's window into its
 * backing store and asks for presentation of the area written. Objects are counted by references;
 * the destructor frees the drawing context and drops the clipper.
 */
#include "platform/media/DrawSurface.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/media/Align.h"
#include "platform/media/DrawClipper.h"
#include "platform/user/Geometry.h"
#include "platform/user/Rects.h"
#include "platform/user/WindowPixels.h"

namespace {

// YV12 rows start on 32-byte boundaries, so the pitch differs from the
// width as a display's would; 32-bit rows on 16-byte ones.
int PitchOf(DrawSurface::Kind kind, int width) {
    // Width 100 gives a YV12 pitch of 128. For 32-bit, width 101 rounds to 104 pixels, a 416-byte
    // pitch. The primary gets 0.
    if (kind == DrawSurface::Kind::kYv12)
        return AlignUp(width, 32);
    return kind == DrawSurface::Kind::kRgb32 ? AlignUp(width, 4) * 4 : 0;
}

size_t MemoryOf(DrawSurface::Kind kind, int pitch, int height) {
    if (kind == DrawSurface::Kind::kYv12)
        return size_t(pitch) * height + size_t(pitch / 2) * ((height + 1) / 2) * 2;
    return size_t(pitch) * height;
}

// Inverted rectangles count as empty too, so a Blt refuses them.
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Copies the part `visible` of a picture laid out at `placed` (both in the
// same coordinates) into `target`, whose (0, 0) lies at `origin` there.
void CopyVisible(const uint8_t* picture, int picturePitch, const RECT& placed, const RECT& visible,
                 const PixelBuffer& target, POINT origin) {
    // Both `placed` and `target` are addressed from `visible`'s corner, so `visible` must lie
    // inside each; each row is one memcpy of 4-byte pixels.
    const int width = visible.right - visible.left;
    for (LONG y = visible.top; y < visible.bottom; ++y) {
        const uint8_t* from = picture + size_t(y - placed.top) * picturePitch +
                              size_t(visible.left - placed.left) * 4;
        uint32_t* to = target.Row(int(y - origin.y)) + (visible.left - origin.x);
        std::memcpy(to, from, size_t(width) * 4);
    }
}

// Whether the pieces, which never overlap (a region's rectangles), cover
// all of `whole`: the window shows every pixel of it.
bool CoverWhole(const std::vector<RECT>& pieces, const RECT& whole) {
    // Summing areas only works because the pieces never overlap and lie inside `whole`; 64-bit
    // sums keep large products from overflowing.
    int64_t covered = 0;
    for (const RECT& r : pieces)
        covered += int64_t(r.right - r.left) * (r.bottom - r.top);
    return covered == int64_t(whole.right - whole.left) * (whole.bottom - whole.top);
}

bool SizeUsable(int width, int height) {
    return width >= 1 && height >= 1 && width <= DrawSurface::kLargestSide &&
           height <= DrawSurface::kLargestSide;
}

}  // namespace

DrawSurface* DrawSurface::Create(Kind kind, int width, int height) {
    // The primary ignores the sizes given: it reports 0 by 0 and gets no memory, as MemoryOf of
    // pitch 0 is 0.
    if (kind == Kind::kPrimary)
        return new DrawSurface(kind, 0, 0, 0, nullptr);
    if (!SizeUsable(width, height))
        return nullptr;
    return new DrawSurface(kind, width, height, PitchOf(kind, width), nullptr);
}

DrawSurface* DrawSurface::CreateOver(uint8_t* memory, int pitch, int width, int height) {
    // An even pitch keeps the chroma pitch pitch/2 exact. The memory's length is not checked here;
    // it is the caller's to size as Lock lays it out.
    if (memory == nullptr || !SizeUsable(width, height) || pitch < width || pitch % 2 != 0)
        return nullptr;
    return new DrawSurface(Kind::kYv12, width, height, pitch, memory);
}

// Memory of its own unless given the caller's (or the primary, which has none).
DrawSurface::DrawSurface(Kind kind, int width, int height, int pitch, uint8_t* memory)
    : kind_(kind),
      width_(width),
      height_(height),
      pitch_(pitch),
      memory_(memory != nullptr ? 0 : MemoryOf(kind, pitch_, height)),
      callerMemory_(memory != nullptr),
      bits_(memory != nullptr ? memory : memory_.data()) {}

// A drawing context not yet released is deleted here, and this surface's reference to the clipper
// is dropped.
DrawSurface::~DrawSurface() {
    if (dc_ != nullptr)
        DeleteDC(dc_);
    if (clipper_ != nullptr)
        clipper_->Release();
}

ULONG DrawSurface::Release() {
    // The count is read into `left` before any delete, so nothing of the object is touched after
    // it is destroyed.
    const ULONG left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DrawSurface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, void*) {
    if (desc == nullptr || rect != nullptr)
        return DDERR_INVALIDPARAMS;
    if (kind_ == Kind::kPrimary)
        return DDERR_UNSUPPORTED;
    // Lock and Unlock only set `locked_`; the pointer handed out stays valid while the surface and
    // its memory do.
    std::lock_guard lock(mutex_);
    if (locked_ || dc_ != nullptr)
        return DDERR_SURFACEBUSY;
    locked_ = true;
    GetSurfaceDesc(desc);
    // GetSurfaceDesc does not report the memory, so Lock adds it.
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = bits_;
    return DD_OK;
}

HRESULT DrawSurface::Unlock(void*) {
    std::lock_guard lock(mutex_);
    if (!locked_)
        return DDERR_NOTLOCKED;
    locked_ = false;
    return DD_OK;
}

HRESULT DrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    if (desc == nullptr)
        return DDERR_INVALIDPARAMS;
    *desc = DDSURFACEDESC{};
    desc->dwSize = sizeof(DDSURFACEDESC);
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = DWORD(width_);
    desc->dwHeight = DWORD(height_);
    desc->lPitch = pitch_;
    desc->ddsCaps.dwCaps = kind_ == Kind::kPrimary ? DDSCAPS_PRIMARYSURFACE
                                                   : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    DDPIXELFORMAT& format = desc->ddpfPixelFormat;
    if (kind_ == Kind::kYv12) {
        format = DDPIXELFORMAT{
            sizeof(DDPIXELFORMAT), DDPF_FOURCC | DDPF_YUV, FOURCC_YV12, 8, 0, 0, 0, 0};
    } else {
        // The primary reports this 32-bit layout too, with red at 0xFF0000 and no alpha mask, but
        // a width, height and pitch of 0.
        format = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0};
    }
    return DD_OK;
}

HRESULT DrawSurface::SetSurfaceDesc(DDSURFACEDESC* desc, DWORD flags) {
    if (desc == nullptr || flags != 0 || desc->dwFlags != DDSD_LPSURFACE ||
        desc->lpSurface == nullptr)
        return DDERR_INVALIDPARAMS;
    // Only a surface created over caller memory may move; checked before locking, as
    // `callerMemory_` never changes.
    if (!callerMemory_)
        return DDERR_UNSUPPORTED;
    std::lock_guard lock(mutex_);
    if (locked_ || dc_ != nullptr)
        return DDERR_SURFACEBUSY;
    bits_ = static_cast<uint8_t*>(desc->lpSurface);
    return DD_OK;
}

HRESULT DrawSurface::SetClipper(IDirectDrawClipper* clipper) {
    // The new clipper gets its reference before the old one loses its own, so setting the same
    // clipper again never frees it; null detaches.
    auto* ours = static_cast<DrawClipper*>(clipper);
    if (ours != nullptr)
        ours->AddRef();
    std::lock_guard lock(mutex_);
    if (clipper_ != nullptr)
        clipper_->Release();
    clipper_ = ours;
    return DD_OK;
}

HWND DrawSurface::ClipperWindow() const {
    // The lock is needed because another thread may swap the clipper while a Blt reads it.
    std::lock_guard lock(mutex_);
    return clipper_ != nullptr ? clipper_->Window() : nullptr;
}

PixelBuffer DrawSurface::Pixels() const {
    auto* pixels = reinterpret_cast<uint32_t*>(bits_);
    // The stride is counted in 32-bit pixels, hence pitch_/4; only a 32-bit layout reads correctly
    // through it.
    return PixelBuffer{pixels, pitch_ / 4, width_, height_};
}

HRESULT DrawSurface::GetDC(HDC* dc) {
    if (dc == nullptr)
        return DDERR_INVALIDPARAMS;
    if (kind_ != Kind::kRgb32)
        return DDERR_UNSUPPORTED;
    std::lock_guard lock(mutex_);
    if (dc_ != nullptr)
        return DDERR_DCALREADYCREATED;
    if (locked_)
        return DDERR_SURFACEBUSY;
    // If no context can be made, `dc_` stays null, `*dc` gets null, and DDERR_GENERIC is returned,
    // so a later GetDC may try again.
    dc_ = CreateBufferDC(Pixels(), POINT{0, 0}, nullptr);
    *dc = dc_;
    return dc_ != nullptr ? DD_OK : DDERR_GENERIC;
}

HRESULT DrawSurface::ReleaseDC(HDC dc) {
    std::lock_guard lock(mutex_);
    // Only the context this surface handed out is accepted.
    if (dc_ == nullptr || dc != dc_)
        return DDERR_INVALIDPARAMS;
    DeleteDC(dc_);
    dc_ = nullptr;
    return DD_OK;
}

bool DrawSurface::SourceView(const RECT& r, ScalerSource* view) const {
    // The rectangle must be non-empty and lie inside the surface; the primary has nothing to read.
    if (kind_ == Kind::kPrimary || Empty(r) || r.left < 0 || r.top < 0 || r.right > width_ ||
        r.bottom > height_)
        return false;
    const uint8_t* base = bits_;
    if (kind_ == Kind::kRgb32) {
        *view = ScalerSource{base + size_t(r.top) * pitch_ + size_t(r.left) * 4,
                             nullptr,
                             nullptr,
                             pitch_,
                             0,
                             int(r.right - r.left),
                             int(r.bottom - r.top),
                             false};
        return true;
    }
    // Chroma has one sample per 2x2 block, so an odd corner would start between samples.
    if (r.left % 2 != 0 || r.top % 2 != 0)
        return false;
    const int chroma = pitch_ / 2;
    const size_t chromaPlane = size_t(chroma) * ((height_ + 1) / 2);
    // For pitch 128 and height 5: chroma 64, each chroma plane 192 bytes; a corner at (4, 2) gives
    // offset 1*64+2 = 66, so V starts at byte 706 and U at 898.
    const size_t chromaOffset = size_t(r.top / 2) * chroma + r.left / 2;
    const uint8_t* v = base + size_t(pitch_) * height_;
    *view = ScalerSource{base + size_t(r.top) * pitch_ + r.left,
                         v + chromaOffset,
                         v + chromaPlane + chromaOffset,
                         pitch_,
                         chroma,
                         int(r.right - r.left),
                         int(r.bottom - r.top),
                         true};
    return true;
}

HRESULT DrawSurface::Blt(RECT* dstRect, IDirectDrawSurface* source, RECT* srcRect, DWORD, void*) {
    auto* from = static_cast<DrawSurface*>(source);
    // A YV12 surface is never a target, and a surface cannot copy from itself.
    if (from == nullptr || from == this || kind_ == Kind::kYv12)
        return DDERR_INVALIDPARAMS;
    {
        std::lock_guard lock(from->mutex_);
        // Only the lock state is checked under the source's lock; the lock is not held while the
        // pixels are read.
        if (from->locked_)
            return DDERR_SURFACEBUSY;
    }
    const RECT whole{0, 0, from->width_, from->height_};
    ScalerSource view{};
    if (!from->SourceView(srcRect != nullptr ? *srcRect : whole, &view))
        return DDERR_INVALIDRECT;
    if (kind_ == Kind::kPrimary)
        return BltToWindow(dstRect, *from, view);
    return BltToMemory(dstRect, *from, view);
}

HRESULT DrawSurface::BltToMemory(const RECT* dstRect, DrawSurface& source,
                                 const ScalerSource& view) {
    const RECT whole{0, 0, width_, height_};
    const RECT placed = dstRect != nullptr ? *dstRect : whole;
    if (Empty(placed))
        return DDERR_INVALIDRECT;
    RECT visible{};
    // A placed rectangle wholly outside the surface draws nothing and still succeeds.
    if (!IntersectRect(&visible, &placed, &whole))
        return DD_OK;
    const uint8_t* scaled = nullptr;
    int scaledPitch = 0;
    if (!source.ScaleFor(placed, view, &scaled, &scaledPitch))
        return DDERR_GENERIC;
    // The picture is scaled to all of `placed` and only its visible part copied, so a rectangle at
    // left -10 starts 10 columns into it.
    CopyVisible(scaled, scaledPitch, placed, visible, Pixels(), POINT{0, 0});
    return DD_OK;
}

// The source's pixels at the placed rectangle's size: the source itself
// when a 32-bit source needs no scaling, else its scaler's result, which
// stays until the source's next Blt.
bool DrawSurface::ScaleFor(const RECT& placed, const ScalerSource& view, const uint8_t** pixels,
                           int* pitch) {
    // Same-size 32-bit pixels are read straight from the source at its own pitch.
    if (!NeedsScaler(placed, view)) {
        *pixels = view.y;
        *pitch = view.yPitch;
        return true;
    }
    *pixels = scaler_.Scale(view, int(placed.right - placed.left), int(placed.bottom - placed.top),
                            pitch);
    return *pixels != nullptr;
}

bool DrawSurface::NeedsScaler(const RECT& placed, const ScalerSource& view) {
    // YV12 always needs the scaler for its conversion; 32-bit needs it only for a change of size.
    return view.yv12 || view.width != placed.right - placed.left ||
           view.height != placed.bottom - placed.top;
}

// The picture is resized before the window's pixels are locked, so the
// lock is held only for putting it into them (DrawIntoWindow), and only the
// part it changed is presented.
HRESULT DrawSurface::BltToWindow(const RECT* dstRect, DrawSurface& source,
                                 const ScalerSource& view) {
    HWND window = ClipperWindow();
    if (window == nullptr)
        return DDERR_NOCLIPPERATTACHED;
    RECT client{};
    POINT origin{0, 0};
    // The client rectangle is moved into screen coordinates, in which `placed` is given.
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return DDERR_NOHWND;
    OffsetRect(&client, origin.x, origin.y);
    const RECT placed = dstRect != nullptr ? *dstRect : client;
    if (Empty(placed))
        return DDERR_INVALIDRECT;
    RECT visible{};
    if (!IntersectRect(&visible, &placed, &client))
        return DD_OK;
    SurfaceScaler* scaler = NeedsScaler(placed, view) ? &source.scaler_ : nullptr;
    // Resizing here is the slow part; it runs before DrawIntoWindow takes the window's lock.
    if (scaler != nullptr &&
        !scaler->Resize(view, int(placed.right - placed.left), int(placed.bottom - placed.top)))
        return DDERR_GENERIC;
    RECT changed{};
    const HRESULT drawn = DrawIntoWindow(window, origin, placed, visible, scaler, view, &changed);
    // The area written is presented only when drawing succeeded.
    if (drawn == DD_OK)
        RequestWindowPresentation(window, changed);
    return drawn;
}

// Puts the picture placed at `placed` (screen coordinates) into what of
// `visible` the window shows, never over siblings above it; `changed` gets
// the store's area written. A picture the window shows whole is converted
// straight into its pixels where the scaler allows it; any other is
// converted aside and its visible pieces copied. `scaler` is null for a
// 32-bit picture of the placed size, drawn as it is.
HRESULT DrawSurface::DrawIntoWindow(HWND window, POINT origin, const RECT& placed,
                                    const RECT& visible, SurfaceScaler* scaler,
                                    const ScalerSource& view, RECT* changed) {
    // The window's backing-store lock lasts as long as `pixels`, so it covers only the copy below.
    WindowPixels pixels(window);
    if (!pixels.Valid())
        return DDERR_NOHWND;
    // The store's origin in screen terms.
    const RECT& area = pixels.Area();
    // For a client origin at screen (300, 200) and Area() at left 4, top 30, the store's (0, 0)
    // lies at screen (296, 170).
    const POINT storeOrigin{origin.x - area.left, origin.y - area.top};
    std::vector<RECT> cuts;
    // Pieces the window does not show, such as those under siblings, never become cuts, so they
    // stay untouched.
    for (RECT piece : pixels.Visible()) {
        OffsetRect(&piece, storeOrigin.x, storeOrigin.y);
        RECT cut{};
        if (IntersectRect(&cut, &visible, &piece))
            cuts.push_back(cut);
    }
    *changed = visible;
    // The whole visible rectangle, in store coordinates, is reported as changed, even where no cut
    // fell.
    OffsetRect(changed, -storeOrigin.x, -storeOrigin.y);
    const PixelBuffer& buffer = pixels.Buffer();
    // Converting in place needs every pixel of `placed`, not just `visible`, to be shown, as the
    // scaler writes the whole picture; the store's stride goes in bytes.
    if (scaler != nullptr && scaler->ConvertsInPlace() && CoverWhole(cuts, placed)) {
        uint32_t* at = buffer.Row(int(placed.top - storeOrigin.y)) + (placed.left - storeOrigin.x);
        return scaler->ConvertInto(reinterpret_cast<uint8_t*>(at), buffer.stride * 4)
                   ? DD_OK
                   : DDERR_GENERIC;
    }
    int pitch = view.yPitch;
    // A null scaler means the source's own 32-bit pixels at their pitch.
    const uint8_t* picture = scaler != nullptr ? scaler->Pixels(&pitch) : view.y;
    if (picture == nullptr)
        return DDERR_GENERIC;
    for (const RECT& cut : cuts)
        CopyVisible(picture, pitch, placed, cut, buffer, storeOrigin);
    return DD_OK;
}
