/*
 * Draws decoded pictures into the panes of one window through DirectDraw, with one slot per pane,
 * each slot guarded by its own mutex. A slot holds a DirectDraw object, a primary surface clipped
 * to the window, and three picture surfaces: one of its own that pictures are copied into, and two
 * laid over the pane's two decoded-picture holders so that decoder output is drawn without a copy.
 * A display thread takes the holder not shown from DecodeTarget and decodes into it. Draw then
 * makes that holder the shown one. Repaint redraws every slot whose shownPaneCount is nonzero, and
 * Forget, Refresh and RefreshAround clear that count for panes that no longer belong to the
 * layout.
 */
#include "player/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/gdi/Gdi.h"
#include "platform/media/Desktop.h"
#include "platform/user/Geometry.h"
#include "platform/user/Painting.h"
#include "platform/user/Rects.h"
#include "player/render/HostPaintWatch.h"
#include "player/render/PaneLayout.h"

namespace {

// Releases the object once and nulls the pointer, so a second call does nothing; FreeSlot relies
// on this for slots that were only partly made.
template <typename T>
void ReleaseObject(T*& object) {
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// A YV12 surface lies over `memory` (rows `pitch` apart) when one is given.
IDirectDrawSurface* CreateOffscreen(IDirectDraw* draw, int width, int height, bool yv12,
                                    const uint8_t* memory = nullptr, int pitch = 0) {
    DDSURFACEDESC desc;
    desc.dwSize = sizeof(DDSURFACEDESC);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = DWORD(width);
    desc.dwHeight = DWORD(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    // With memory given, the surface does not allocate its own memory but reads the decoder's
    // block in place, at the decoder's pitch.
    if (memory != nullptr) {
        desc.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
        desc.lpSurface = const_cast<uint8_t*>(memory);
        desc.lPitch = pitch;
    }
    // Without a pixel format, the surface takes the display's format; the pane surface is made
    // this way so that GDI can draw text into it.
    if (yv12) {
        desc.dwFlags |= DDSD_PIXELFORMAT;
        desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        desc.ddpfPixelFormat.dwFlags = DDPF_FOURCC | DDPF_YUV;
        desc.ddpfPixelFormat.dwFourCC = FOURCC_YV12;
        desc.ddpfPixelFormat.dwRGBBitCount = 8;
    }
    IDirectDrawSurface* surface = nullptr;
    if (Failed(draw->CreateSurface(&desc, &surface, nullptr)))
        return nullptr;
    return surface;
}

// Copies `width` bytes per row and leaves any pitch padding alone. Example: width 352 into pitch
// 384 leaves 32 bytes per row untouched.
void CopyRows(uint8_t* to, int toPitch, const uint8_t* from, int fromPitch, int width, int rows) {
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + size_t(y) * toPitch, from + size_t(y) * fromPitch, size_t(width));
}

void FillRows(uint8_t* to, int toPitch, uint8_t value, int width, int rows) {
    for (int y = 0; y < rows; ++y)
        std::memset(to + size_t(y) * toPitch, value, size_t(width));
}

// Blts to the primary surface take screen coordinates, so the client rectangle is moved by the
// client origin's screen position.
bool ClientRectOnScreen(HWND window, RECT* rect) {
    POINT origin{0, 0};
    if (!GetClientRect(window, rect) || !ClientToScreen(window, &origin))
        return false;
    OffsetRect(rect, origin.x, origin.y);
    return true;
}

}  // namespace

CRenderer::CRenderer() = default;

CRenderer::~CRenderer() {
    ForgetHostPaint(this);
    Free(-1);
}

// Returns at once when draw is already set. Any failed step frees the partly made slot, so a
// non-null draw always means a complete slot. The clipper tied to the window keeps Blts to the
// primary inside it.
bool CRenderer::CreateSlot(Slot& slot, HWND window) {
    if (slot.draw != nullptr)
        return true;
    if (Failed(DirectDrawCreate(nullptr, &slot.draw, nullptr)))
        return false;
    DDSURFACEDESC desc;
    desc.dwSize = sizeof(DDSURFACEDESC);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    const bool made = !Failed(slot.draw->SetCooperativeLevel(window, DDSCL_NORMAL)) &&
                      !Failed(slot.draw->CreateSurface(&desc, &slot.primary, nullptr)) &&
                      !Failed(slot.draw->CreateClipper(0, &slot.clipper, nullptr)) &&
                      !Failed(slot.clipper->SetHWnd(0, window)) &&
                      !Failed(slot.primary->SetClipper(slot.clipper));
    if (!made)
        FreeSlot(slot);
    return made;
}

void CRenderer::FreeSlot(Slot& slot) {
    ReleaseObject(slot.pane);
    slot.picture = nullptr;
    for (PictureSurface* surface : {&slot.own, &slot.over[0], &slot.over[1]}) {
        ReleaseObject(surface->surface);
        surface->width = surface->height = surface->pitch = 0;
    }
    ReleaseObject(slot.clipper);
    ReleaseObject(slot.primary);
    ReleaseObject(slot.draw);
    slot.pictureWidth = slot.pictureHeight = 0;
    slot.paneWidth = slot.paneHeight = 0;
    slot.shownPaneCount = 0;
}

// A slot of -1 means every slot; only then are the window recorded and its paint watched. One slot
// failing frees every slot, including those already made, and clears the window.
bool CRenderer::Init(HWND window, int slot) {
    if (window == nullptr || slot < -1 || slot >= kMaxChannels)
        return false;
    const int first = slot == -1 ? 0 : slot;
    const int last = slot == -1 ? kMaxChannels - 1 : slot;
    for (int s = first; s <= last; ++s) {
        bool made;
        {
            // The lock is held only while the slot is made. Free(-1) takes each slot's lock
            // itself, so it must run after this scope ends.
            std::lock_guard lock(m_slots[s].mutex);
            made = CreateSlot(m_slots[s], window);
        }
        if (!made) {
            Free(-1);
            return false;
        }
    }
    if (slot == -1) {
        m_hWnd = window;
        WatchHostPaint(window, this);
    }
    return true;
}

void CRenderer::Free(int slot) {
    if (slot < -1 || slot >= kMaxChannels)
        return;
    const int first = slot == -1 ? 0 : slot;
    const int last = slot == -1 ? kMaxChannels - 1 : slot;
    for (int s = first; s <= last; ++s) {
        std::lock_guard lock(m_slots[s].mutex);
        FreeSlot(m_slots[s]);
    }
    if (slot == -1) {
        ForgetHostPaint(this);
        m_hWnd = nullptr;
    }
}

// Forget(0, {}) clears every slot's shown layout, so repaints skip all slots until each is drawn
// again.
bool CRenderer::Refresh() {
    HWND window = m_hWnd;
    if (window == nullptr)
        return false;
    Forget(0, {});
    // No UpdateWindow: from a thread that does not own the window it would
    // wait for the owner to paint. The owner paints at its next message.
    return InvalidateRect(window, nullptr, TRUE) != FALSE;
}

// Panes are used as slot indices. Example: a 4-pane layout keeping {0, 1} invalidates the client
// minus those two panes, so only the area around them is erased.
bool CRenderer::RefreshAround(int paneCount, const std::vector<int>& panes) {
    HWND window = m_hWnd;
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client))
        return false;
    Forget(paneCount, panes);
    HRGN around = CreateRectRgnIndirect(&client);
    for (int pane : panes) {
        RECT drawn{};
        if (!PaneRect(client, paneCount, pane, &drawn))
            continue;
        HRGN cut = CreateRectRgnIndirect(&drawn);
        CombineRgn(around, around, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    RECT box{};
    // An empty remainder means the kept panes cover the client; nothing is invalidated and the
    // call succeeds.
    const bool left = GetRgnBox(around, &box) != NULLREGION;
    const bool done = !left || InvalidateRgn(window, around, TRUE) != FALSE;
    DeleteObject(around);
    return done;
}

// The slots of a `paneCount` layout's panes `kept` are shown again on
// repaints; every other slot no longer is.
void CRenderer::Forget(int paneCount, const std::vector<int>& kept) {
    for (int s = 0; s < kMaxChannels; ++s) {
        const bool keep = std::find(kept.begin(), kept.end(), s) != kept.end();
        std::lock_guard lock(m_slots[s].mutex);
        // A slot stays shown only if it is kept and was last drawn at this same pane count; a slot
        // drawn in another layout would otherwise repaint into the wrong rectangle.
        if (!keep || m_slots[s].shownPaneCount != paneCount)
            m_slots[s].shownPaneCount = 0;
    }
}

// Redraws each slot's last picture under that slot's lock, into the pane with the slot's index, at
// the layout it was drawn in.
void CRenderer::Repaint() {
    if (m_hWnd == nullptr)
        return;
    for (int s = 0; s < kMaxChannels; ++s) {
        Slot& slot = m_slots[s];
        std::lock_guard lock(slot.mutex);
        if (slot.shownPaneCount != 0 && slot.picture != nullptr && DrawingPossible())
            Show(slot, slot.shownPaneCount, s);
    }
}

// Hands out the holder opposite `front`: with front 0 it gives held[1]. The shown picture
// therefore stays intact while the next one is decoded.
CDecodedPicture* CRenderer::DecodeTarget(int pane) {
    if (pane < 0 || pane >= kMaxChannels)
        return nullptr;
    PanePictures& pictures = m_panes[pane];
    return &pictures.held[1 - pictures.front.load(std::memory_order_relaxed)];
}

// The size arguments are ignored. wcsncpy leaves the text unterminated when it is long, so the
// last character is set explicitly, which truncates the text to kOsdTextLength - 1 characters.
bool CRenderer::SetOsdText(int channel, const wchar_t* text, int, int) {
    if (channel < 0 || channel >= kMaxChannels || text == nullptr)
        return false;
    Channel& c = m_channels[channel];
    std::wcsncpy(c.osdText, text, kOsdTextLength - 1);
    c.osdText[kOsdTextLength - 1] = L'\0';
    return true;
}

bool CRenderer::Draw(int paneCount, int pane, int channel, const uint8_t* picture, int width,
                     int height) {
    return DrawPicture(paneCount, pane, channel, Picture{picture, width, height});
}

// The picture is matched to one of the pane's two holders by address; a copy, or another pane's
// holder, is refused. The match gives the index of the surface laid over it.
bool CRenderer::Draw(int paneCount, int pane, int channel, const CDecodedPicture& picture) {
    if (pane < 0 || pane >= kMaxChannels || picture.Data() == nullptr)
        return false;
    const CDecodedPicture* held = m_panes[pane].held;
    const int holder = &picture == &held[0] ? 0 : &picture == &held[1] ? 1 : -1;
    if (holder < 0)
        return false;
    return DrawPicture(paneCount, pane, channel,
                       Picture{picture.Data(), picture.Width(), picture.Height(), picture.Pitch(),
                               picture.PlaneRows(), holder});
}

// The slot is chosen by pane, and the channel only picks the on-screen text. A slot that was freed
// is made again here when a window is known.
bool CRenderer::DrawPicture(int paneCount, int pane, int channel, const Picture& picture) {
    if (pane < 0 || pane >= kMaxChannels || channel < 0 || channel >= kMaxChannels)
        return false;
    Slot& slot = m_slots[pane];
    std::lock_guard lock(slot.mutex);
    if (slot.draw == nullptr) {
        HWND window = m_hWnd;
        if (window == nullptr || !CreateSlot(slot, window))
            return false;
    }
    return DrawLocked(slot, paneCount, pane, channel, picture);
}

bool CRenderer::DrawLocked(Slot& slot, int paneCount, int pane, int channel,
                           const Picture& picture) {
    RECT target{};
    RECT client{};
    if (picture.width < 1 || picture.height < 1)
        return false;
    if (!ClientRectOnScreen(m_hWnd, &client) || !PaneRect(client, paneCount, pane, &target))
        return false;
    if (!DrawingPossible()) {
        FreeSlot(slot);
        return false;
    }
    // Cleared before preparing, so a failed draw leaves a slot that repaints skip; it is set again
    // only after Show succeeds.
    slot.shownPaneCount = 0;
    if (!PreparePicture(slot, pane, picture))
        return false;
    // A copy of the text at draw time, so repaints show the text this picture was drawn with even
    // after SetOsdText changes it.
    std::wcsncpy(slot.shownText, m_channels[channel].osdText, kOsdTextLength);
    if (!Show(slot, paneCount, pane))
        return false;
    slot.shownPaneCount = paneCount;
    return true;
}

// The slot's picture stretched into its pane where the pane lies now, with
// the on-screen text it was drawn with when that is on.
bool CRenderer::Show(Slot& slot, int paneCount, int pane) {
    // A pane of zero width or height, such as in a minimized window, draws nothing and reports
    // failure.
    RECT target{};
    RECT client{};
    if (!ClientRectOnScreen(m_hWnd, &client) || !PaneRect(client, paneCount, pane, &target) ||
        target.right <= target.left || target.bottom <= target.top)
        return false;
    const RECT source{0, 0, slot.pictureWidth, slot.pictureHeight};
    const wchar_t* text = slot.shownText;
    if (!m_bOsdOn || text[0] == L'\0') {
        slot.primary->Blt(&target, slot.picture, const_cast<RECT*>(&source), 0, nullptr);
        return true;
    }
    return DrawWithText(slot, target, source, text);
}

// A picture in one of the pane's holders is drawn from the decoder's block
// (the surface over it spans the block's rows; the picture is its top left
// part), and that holder is the one shown from now on: its picture stays
// held until the other holder's is drawn. Any other picture, and black
// (null), is copied into a surface of the slot's own.
bool CRenderer::PreparePicture(Slot& slot, int pane, const Picture& picture) {
    if (picture.holder >= 0) {
        PictureSurface& over = slot.over[picture.holder];
        if (!EnsurePicture(slot, over, picture.width, picture.rows, picture.pitch, picture.data))
            return false;
        ShowSurface(slot, over, picture.width, picture.height);
        // `front` moves to this holder only once its surface exists, so DecodeTarget hands out the
        // other holder next.
        m_panes[pane].front.store(picture.holder, std::memory_order_relaxed);
        return true;
    }
    // A pitch of 0 and no memory give a surface of the slot's own. A failed copy frees the whole
    // slot, and DrawPicture makes it again on the next draw.
    if (!EnsurePicture(slot, slot.own, picture.width, picture.height, 0, nullptr))
        return false;
    ShowSurface(slot, slot.own, picture.width, picture.height);
    if (!CopyPicture(slot, picture.data, picture.width, picture.height)) {
        FreeSlot(slot);
        return false;
    }
    return true;
}

// A surface of the same layout over other memory is moved there, keeping
// what its Blts keep; else a surface re-made while shown is no longer shown,
// even if it cannot be made.
bool CRenderer::EnsurePicture(Slot& slot, PictureSurface& surface, int width, int height, int pitch,
                              const uint8_t* memory) {
    // A surface of the same size and pitch is kept. For an overlay it is moved onto the new
    // memory, and if the move fails it is made again.
    if (surface.surface != nullptr && surface.width == width && surface.height == height &&
        surface.pitch == pitch && (memory == nullptr || MoveOver(surface, memory)))
        return true;
    // Stops showing the surface before it is released, so Repaint never blits from a released
    // surface.
    if (slot.picture == surface.surface)
        ShowSurface(slot, PictureSurface{}, 0, 0);
    ReleaseObject(surface.surface);
    surface.width = surface.height = surface.pitch = 0;
    surface.surface = CreateOffscreen(slot.draw, width, height, true, memory, pitch);
    if (surface.surface == nullptr)
        return false;
    surface.width = width;
    surface.height = height;
    surface.pitch = pitch;
    return true;
}

// Only the memory pointer changes; the size, pitch and format stay as the surface was made.
bool CRenderer::MoveOver(PictureSurface& surface, const uint8_t* memory) {
    DDSURFACEDESC desc;
    desc.dwSize = sizeof(DDSURFACEDESC);
    desc.dwFlags = DDSD_LPSURFACE;
    desc.lpSurface = const_cast<uint8_t*>(memory);
    return !Failed(surface.surface->SetSurfaceDesc(&desc, 0));
}

void CRenderer::ShowSurface(Slot& slot, const PictureSurface& surface, int width, int height) {
    slot.picture = surface.surface;
    slot.pictureWidth = width;
    slot.pictureHeight = height;
}

// The pane surface is made again only when the pane's size changes; a zero size leaves the slot
// with none.
bool CRenderer::EnsurePane(Slot& slot, int width, int height) {
    if (slot.pane != nullptr && slot.paneWidth == width && slot.paneHeight == height)
        return true;
    ReleaseObject(slot.pane);
    slot.paneWidth = slot.paneHeight = 0;
    if (width < 1 || height < 1)
        return false;
    slot.pane = CreateOffscreen(slot.draw, width, height, false);
    if (slot.pane == nullptr)
        return false;
    slot.paneWidth = width;
    slot.paneHeight = height;
    return true;
}

// The decoders' planes (Y, then V and U of (width + 1) / 2 by (height + 1)
// / 2, pitch = width) into the surface's (Y, V and U at its pitch and half).
bool CRenderer::CopyPicture(Slot& slot, const uint8_t* picture, int width, int height) {
    DDSURFACEDESC desc;
    desc.dwSize = sizeof(DDSURFACEDESC);
    if (Failed(slot.picture->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr)))
        return false;
    const int pitch = desc.lPitch, chromaPitch = pitch / 2;
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    auto* y = static_cast<uint8_t*>(desc.lpSurface);
    uint8_t* v = y + size_t(pitch) * height;
    uint8_t* u = v + size_t(chromaPitch) * chromaHeight;
    if (picture != nullptr) {
        const uint8_t* fromV = picture + size_t(width) * height;
        const uint8_t* fromU = fromV + size_t(chromaWidth) * chromaHeight;
        CopyRows(y, pitch, picture, width, width, height);
        CopyRows(v, chromaPitch, fromV, chromaWidth, chromaWidth, chromaHeight);
        CopyRows(u, chromaPitch, fromU, chromaWidth, chromaWidth, chromaHeight);
    } else {
        // Black, not the green of all-zero planes: chroma at its midpoint.
        FillRows(y, pitch, 0, width, height);
        FillRows(v, chromaPitch, 128, chromaWidth, chromaHeight);
        FillRows(u, chromaPitch, 128, chromaWidth, chromaHeight);
    }
    slot.picture->Unlock(nullptr);
    return true;
}

// The text goes over the stretched picture in a surface of the pane's size,
// made only once text is shown.
bool CRenderer::DrawWithText(Slot& slot, RECT target, RECT source, const wchar_t* text) {
    // The picture is first stretched to fill the whole pane surface, so the text is drawn at the
    // pane's own size and not scaled afterwards.
    if (!EnsurePane(slot, int(target.right - target.left), int(target.bottom - target.top)) ||
        Failed(slot.pane->Blt(nullptr, slot.picture, &source, DDBLT_WAIT, nullptr)))
        return false;
    HDC dc = nullptr;
    if (Failed(slot.pane->GetDC(&dc)))
        return false;
    // The text goes in a strip kOsdTextHeight rows high along the bottom of the pane, in white
    // with a black shadow offset by one pixel.
    RECT strip{0, slot.paneHeight - kOsdTextHeight, slot.paneWidth, slot.paneHeight};
    DrawShadowText(dc, text, UINT(std::wcslen(text)), &strip, DT_LEFT, RGB(255, 255, 255),
                   RGB(0, 0, 0), 1, 1);
    // The DC is released before the Blt, because the surface stays locked while its DC is held.
    slot.pane->ReleaseDC(dc);
    // The pane surface already has the target's size, so this Blt copies it without stretching.
    slot.primary->Blt(&target, slot.pane, nullptr, 0, nullptr);
    return true;
}
