/*
 * Checks a DirectDraw layer that converts YV12 pictures to RGB and stretches them onto a host
 * window's client area. The fixture binds a primary surface to the host window through a clipper.
 * Tests create YV12 or plain offscreen surfaces and fill their planes through Lock. They then blit
 * the surfaces to screen rectangles and compare the host's pixels with a BT.601 conversion
 * computed here. Surfaces may own their memory or lie over the caller's movable memory, and the
 * refusal codes for locks, device contexts, clippers, rectangles and sizes are each checked.
 */
#include "platform/media/DirectDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform/media/TestHostWindow.h"

namespace {

struct Yuv {
    uint8_t y, u, v;
};

// BT.601 limited range, the decoders' output.
COLORREF ExpectedRgb(Yuv c) {
    // Luma loses its offset of 16 and is scaled, and chroma is centred on 128. kRed {81, 90, 240}
    // gives y 75.66, u -38 and v 112. That makes red 254.41, green -0.54 and blue -1.02, which
    // round and clamp to RGB(254, 0, 0).
    const double y = 1.164 * (c.y - 16), u = c.u - 128.0, v = c.v - 128.0;
    auto clamp = [](double x) { return int(std::clamp(x + 0.5, 0.0, 255.0)); };
    return RGB(clamp(y + 1.596 * v), clamp(y - 0.813 * v - 0.391 * u), clamp(y + 2.018 * u));
}

::testing::AssertionResult Near(COLORREF actual, COLORREF want) {
    return NearColour(actual, GetRValue(want), GetGValue(want), GetBValue(want), 4);
}

// kGreen converts the same way to RGB(0, 255, 1).
constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kGreen{145, 54, 34};
// A 160 x 120 client area whose top-left corner is at screen (20, 10); the tests' pixel positions
// are measured against it.
constexpr RECT kClient{20, 10, 180, 130};  // screen coordinates

class DirectDrawTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body but not TearDown, which is why TearDown checks each
    // pointer for null.
    void SetUp() override {
        ASSERT_EQ(DirectDrawCreate(nullptr, &draw_, nullptr), DD_OK);
        ASSERT_EQ(draw_->SetCooperativeLevel(host_.Handle(), DDSCL_NORMAL), DD_OK);
        DDSURFACEDESC desc{sizeof(DDSURFACEDESC), DDSD_CAPS};
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(draw_->CreateSurface(&desc, &primary_, nullptr), DD_OK);
        IDirectDrawClipper* clipper = nullptr;
        ASSERT_EQ(draw_->CreateClipper(0, &clipper, nullptr), DD_OK);
        ASSERT_EQ(clipper->SetHWnd(0, host_.Handle()), DD_OK);
        ASSERT_EQ(primary_->SetClipper(clipper), DD_OK);
        clipper->Release();  // the primary keeps it
    }
    void TearDown() override {
        if (primary_ != nullptr)
            primary_->Release();
        if (draw_ != nullptr)
            draw_->Release();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value, so a failed
    // creation yields null.
    IDirectDrawSurface* MakeYv12(int width, int height) {
        DDSURFACEDESC desc{sizeof(DDSURFACEDESC),
                           DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT};
        desc.dwWidth = DWORD(width);
        desc.dwHeight = DWORD(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.ddpfPixelFormat =
            DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_FOURCC, FOURCC_YV12, 8, 0, 0, 0, 0};
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(draw_->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }

    // A YV12 surface over `memory` at `pitch`; its result, the surface or null.
    HRESULT MakeYv12Over(void* memory, int pitch, int width, int height,
                         IDirectDrawSurface** surface, bool yv12 = true) {
        // DDSD_LPSURFACE and DDSD_PITCH ask for the caller's memory and row length. With yv12
        // false the pixel format is left out, a case the surface must refuse.
        DDSURFACEDESC desc{sizeof(DDSURFACEDESC),
                           DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_LPSURFACE | DDSD_PITCH};
        desc.dwWidth = DWORD(width);
        desc.dwHeight = DWORD(height);
        desc.lPitch = pitch;
        desc.lpSurface = memory;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        if (yv12) {
            desc.dwFlags |= DDSD_PIXELFORMAT;
            desc.ddpfPixelFormat =
                DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_FOURCC, FOURCC_YV12, 8, 0, 0, 0, 0};
        }
        *surface = nullptr;
        // The output is nulled first so a test can see that a refusal leaves it null.
        return draw_->CreateSurface(&desc, surface, nullptr);
    }

    // Gives no pixel format; unlike a YV12 surface, such a surface hands out a device context for
    // GDI drawing.
    IDirectDrawSurface* MakePane(int width, int height) {
        DDSURFACEDESC desc{sizeof(DDSURFACEDESC), DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT};
        desc.dwWidth = DWORD(width);
        desc.dwHeight = DWORD(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(draw_->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }

    // Fills the left `split` columns with `left`, the rest with `right`,
    // through the surface's own pitch.
    static void Fill(IDirectDrawSurface* surface, Yuv left, Yuv right, int split) {
        // Lock reports the width, height, pitch and address in use, so the fill follows whatever
        // pitch the surface chose.
        DDSURFACEDESC desc{sizeof(DDSURFACEDESC)};
        ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        const int w = int(desc.dwWidth), h = int(desc.dwHeight), pitch = desc.lPitch;
        auto* y = static_cast<uint8_t*>(desc.lpSurface);
        // YV12 puts the full Y plane first, then V, then U, each chroma plane at half the pitch
        // and (h + 1) / 2 rows. At 40 x 20 with pitch 40, V starts at byte 800 and U at byte 1000.
        uint8_t* v = y + size_t(pitch) * h;
        uint8_t* u = v + size_t(pitch / 2) * ((h + 1) / 2);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                y[row * pitch + col] = col < split ? left.y : right.y;
        for (int row = 0; row < (h + 1) / 2; ++row)
            for (int col = 0; col < (w + 1) / 2; ++col) {
                // Each chroma sample covers two columns and takes the colour of its left one. With
                // split 20, chroma columns 0 to 9 get left and 10 onward get right.
                const Yuv& c = col * 2 < split ? left : right;
                v[row * (pitch / 2) + col] = c.v;
                u[row * (pitch / 2) + col] = c.u;
            }
        ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
    }

    TestHostWindow host_{200, 150, kClient};
    IDirectDraw* draw_ = nullptr;
    IDirectDrawSurface* primary_ = nullptr;
};

TEST_F(DirectDrawTest, Yv12SurfaceHasAPitchBeyondItsWidthAndPlanesInYv12Order) {
    IDirectDrawSurface* picture = MakeYv12(40, 20);
    DDSURFACEDESC desc{sizeof(DDSURFACEDESC)};
    ASSERT_EQ(picture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.dwWidth, 40u);
    // The surface picks a row length wider than the 40 requested columns, so anything writing its
    // planes must step by lPitch.
    EXPECT_GT(desc.lPitch, 40);
    EXPECT_EQ(desc.ddpfPixelFormat.dwFourCC, 0x32315659u);
    DDSURFACEDESC again{sizeof(DDSURFACEDESC)};
    // While the surface is locked, a second Lock and a Blt from it are refused as busy instead of
    // waiting, even though DDLOCK_WAIT and DDBLT_WAIT are passed.
    EXPECT_EQ(picture->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(primary_->Blt(nullptr, picture, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
    ASSERT_EQ(picture->Unlock(nullptr), DD_OK);
    EXPECT_EQ(picture->Unlock(nullptr), DDERR_NOTLOCKED);
    picture->Release();
}

TEST_F(DirectDrawTest, BltConvertsAndStretchesIntoTheScreenRectangleOfTheClientArea) {
    IDirectDrawSurface* picture = MakeYv12(40, 20);
    Fill(picture, kRed, kGreen, 20);
    RECT target{40, 30, 120, 90};  // screen: 80 x 60, twice and three times the picture
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    // Target columns 40 to 79 come from red source columns 0 to 19, and columns 80 to 119 from
    // green ones. So (50, 60) must be red and (110, 60) green, while (41, 31) and (118, 88) check
    // the corners.
    EXPECT_TRUE(Near(host_.PixelAt(50, 60), ExpectedRgb(kRed)));
    EXPECT_TRUE(Near(host_.PixelAt(110, 60), ExpectedRgb(kGreen)));
    EXPECT_TRUE(Near(host_.PixelAt(41, 31), ExpectedRgb(kRed)));
    EXPECT_TRUE(Near(host_.PixelAt(118, 88), ExpectedRgb(kGreen)));
    EXPECT_EQ(host_.PixelAt(39, 60), RGB(0, 0, 0));  // the client area outside
    // Row 90 is the target's exclusive bottom edge, so nothing may be drawn there.
    EXPECT_EQ(host_.PixelAt(80, 90), RGB(0, 0, 0));
    picture->Release();
}

// The surface never copies the caller's picture: what the caller writes
// there later is what the next Blt shows.
TEST_F(DirectDrawTest, AYv12SurfaceOverTheCallersMemoryIsDrawnFromItInPlace) {
    // 1200 bytes hold a 40 x 20 YV12 picture at pitch 40: 800 bytes of Y and 200 each of V and U.
    std::vector<uint8_t> memory(40 * 20 * 3 / 2, 0);
    IDirectDrawSurface* picture = nullptr;
    ASSERT_EQ(MakeYv12Over(memory.data(), 40, 40, 20, &picture), DD_OK);
    DDSURFACEDESC desc{sizeof(DDSURFACEDESC)};
    ASSERT_EQ(picture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Lock hands back the caller's own address and pitch.
    EXPECT_EQ(desc.lpSurface, memory.data());
    EXPECT_EQ(desc.lPitch, 40);
    ASSERT_EQ(picture->Unlock(nullptr), DD_OK);
    Fill(picture, kRed, kGreen, 20);
    RECT target{40, 30, 120, 90};
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    EXPECT_TRUE(Near(host_.PixelAt(50, 60), ExpectedRgb(kRed)));
    EXPECT_TRUE(Near(host_.PixelAt(110, 60), ExpectedRgb(kGreen)));

    // Writes green straight into the caller's memory without locking, using the same plane order
    // and offsets as Fill.
    std::fill_n(memory.begin(), 40 * 20, kGreen.y);
    std::fill_n(memory.begin() + 40 * 20, 20 * 10, kGreen.v);
    std::fill_n(memory.begin() + 40 * 20 + 20 * 10, 20 * 10, kGreen.u);
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    EXPECT_TRUE(Near(host_.PixelAt(50, 60), ExpectedRgb(kGreen)));
    picture->Release();
    EXPECT_EQ(memory[0], kGreen.y);  // the memory stays the caller's
}

// A surface over the caller's memory moves to other memory of its layout and
// draws from there; nothing else may move, nor move while it is locked.
TEST_F(DirectDrawTest, ASurfaceOverTheCallersMemoryMovesToOtherMemory) {
    std::vector<uint8_t> first(40 * 20 * 3 / 2), second(40 * 20 * 3 / 2);
    IDirectDrawSurface* picture = nullptr;
    ASSERT_EQ(MakeYv12Over(first.data(), 40, 40, 20, &picture), DD_OK);
    Fill(picture, kRed, kRed, 40);
    // Only DDSD_LPSURFACE is set; adding another field, as resize does below, is refused.
    DDSURFACEDESC move{sizeof(DDSURFACEDESC), DDSD_LPSURFACE};
    move.lpSurface = second.data();
    ASSERT_EQ(picture->SetSurfaceDesc(&move, 0), DD_OK);
    Fill(picture, kGreen, kGreen, 40);
    EXPECT_EQ(second[0], kGreen.y);
    EXPECT_EQ(first[0], kRed.y);
    RECT target{40, 30, 120, 90};
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    EXPECT_TRUE(Near(host_.PixelAt(80, 60), ExpectedRgb(kGreen)));
    move.lpSurface = first.data();
    // Moving back shows first's red again, which the later fill never touched.
    ASSERT_EQ(picture->SetSurfaceDesc(&move, 0), DD_OK);
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    EXPECT_TRUE(Near(host_.PixelAt(80, 60), ExpectedRgb(kRed)));

    DDSURFACEDESC locked{sizeof(DDSURFACEDESC)};
    ASSERT_EQ(picture->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(picture->SetSurfaceDesc(&move, 0), DDERR_SURFACEBUSY);
    ASSERT_EQ(picture->Unlock(nullptr), DD_OK);
    DDSURFACEDESC resize{sizeof(DDSURFACEDESC), DDSD_LPSURFACE | DDSD_WIDTH};
    resize.lpSurface = second.data();
    EXPECT_EQ(picture->SetSurfaceDesc(&resize, 0), DDERR_INVALIDPARAMS);
    // The rest of the brace-initialised description is zero, so this asks for a null address.
    DDSURFACEDESC nowhere{sizeof(DDSURFACEDESC), DDSD_LPSURFACE};
    EXPECT_EQ(picture->SetSurfaceDesc(&nowhere, 0), DDERR_INVALIDPARAMS);
    IDirectDrawSurface* own = MakeYv12(40, 20);
    EXPECT_EQ(own->SetSurfaceDesc(&move, 0), DDERR_UNSUPPORTED);
    own->Release();
    picture->Release();
}

TEST_F(DirectDrawTest, ASurfaceOverTheCallersMemoryNeedsAUsablePitchAndYv12) {
    // Sized for pitch 64, so the accepted wide pitch fits all three planes.
    std::vector<uint8_t> memory(64 * 20 * 3 / 2);
    struct Refused {
        void* memory;
        int pitch;
        bool yv12;
    };
    // Refused are a null address, pitch 39 (below the width of 40), the odd pitch 41, and pitch 64
    // without the YV12 format.
    for (const Refused& r : {Refused{nullptr, 40, true}, Refused{memory.data(), 39, true},
                             Refused{memory.data(), 41, true}, Refused{memory.data(), 64, false}}) {
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(MakeYv12Over(r.memory, r.pitch, 40, 20, &surface, r.yv12), DDERR_INVALIDPARAMS)
            << "pitch " << r.pitch;
        EXPECT_EQ(surface, nullptr);
    }
    IDirectDrawSurface* wide = nullptr;
    ASSERT_EQ(MakeYv12Over(memory.data(), 64, 40, 20, &wide), DD_OK);
    wide->Release();
}

// Whether converted straight into the window's pixels or converted aside
// and copied, a picture covers its rectangle and nothing beside it.
TEST_F(DirectDrawTest, BltCoversItsRectangleAndNothingBesideIt) {
    const struct {
        int width, height;
    } sizes[] = {{96, 60}, {112, 60}, {100, 60}, {96, 61}, {33, 7}, {1, 1}};
    IDirectDrawSurface* picture = MakeYv12(64, 48);
    Fill(picture, kGreen, kGreen, 64);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        // Repaints the client area and pumps its messages so pixels left by a larger previous size
        // do not show up in this size's strips.
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
        // Starts 10 pixels inside the client's corner; for 96 x 60 this covers screen (30, 20) to
        // (126, 80).
        const RECT target{kClient.left + 10, kClient.top + 10, kClient.left + 10 + size.width,
                          kClient.top + 10 + size.height};
        ASSERT_EQ(primary_->Blt(const_cast<RECT*>(&target), picture, nullptr, 0, nullptr), DD_OK);
        // Strips one pixel above and left of the target, two rows below it and 17 columns right of
        // it, all of which must stay black. For 96 x 60 the right strip spans x 126 to 142.
        const RECT beside[] = {
            {target.left - 1, target.top - 1, target.right + 17, target.top},
            {target.left - 1, target.bottom, target.right + 17, target.bottom + 2},
            {target.left - 1, target.top, target.left, target.bottom},
            {target.right, target.top, target.right + 17, target.bottom}};
        for (const RECT& r : beside)
            EXPECT_EQ(host_.CountPixels(r, RGB(0, 0, 0)), (r.right - r.left) * (r.bottom - r.top));
        EXPECT_TRUE(Near(host_.PixelAt(target.left, target.top), ExpectedRgb(kGreen)));
        EXPECT_TRUE(Near(host_.PixelAt(target.right - 1, target.bottom - 1), ExpectedRgb(kGreen)));
    }
    picture->Release();
}

TEST_F(DirectDrawTest, BltIsCutToTheClientArea) {
    IDirectDrawSurface* picture = MakeYv12(16, 16);
    Fill(picture, kRed, kRed, 16);
    RECT target{0, 0, 60, 60};  // starts on the desktop, left of and above the window
    ASSERT_EQ(primary_->Blt(&target, picture, nullptr, 0, nullptr), DD_OK);
    // (10, 5) and (25, 5) lie above the client's top at y 10, so only the desktop may show there.
    EXPECT_EQ(host_.PixelAt(10, 5), kTestDesktop);
    EXPECT_EQ(host_.PixelAt(25, 5), kTestDesktop);
    EXPECT_TRUE(Near(host_.PixelAt(25, 15), ExpectedRgb(kRed)));
    // Column 61 lies past the target's exclusive right edge at 60.
    EXPECT_EQ(host_.PixelAt(61, 15), RGB(0, 0, 0));
    picture->Release();
}

TEST_F(DirectDrawTest, TextOnThePaneSurfaceReachesTheScreen) {
    IDirectDrawSurface* picture = MakeYv12(32, 32);
    Fill(picture, kGreen, kGreen, 32);
    IDirectDrawSurface* pane = MakePane(100, 60);
    // A null destination stretches the 32 x 32 picture over the whole 100 x 60 pane.
    ASSERT_EQ(pane->Blt(nullptr, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    HDC dc = nullptr;
    ASSERT_EQ(pane->GetDC(&dc), DD_OK);
    HDC second = nullptr;
    // Only one device context may be out at a time.
    EXPECT_EQ(pane->GetDC(&second), DDERR_DCALREADYCREATED);
    RECT text{0, 0, 100, 60};
    // Three characters in white, with a black shadow one pixel down and right, drawn from the
    // pane's top-left corner.
    DrawShadowText(dc, L"\u2588\u2588\u2588", 3, &text, DT_LEFT, RGB(255, 255, 255), 0, 1, 1);
    ASSERT_EQ(pane->ReleaseDC(dc), DD_OK);
    RECT target{kClient.left, kClient.top, kClient.left + 100, kClient.top + 60};
    ASSERT_EQ(primary_->Blt(&target, pane, nullptr, 0, nullptr), DD_OK);
    int white = 0;
    // More than 20 white pixels in the top-left 40 x 20 show the text came through the Blt, while
    // (90, 50), away from the text, keeps the picture's green.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            white += host_.PixelAt(kClient.left + x, kClient.top + y) == RGB(255, 255, 255);
    EXPECT_GT(white, 20);
    EXPECT_TRUE(Near(host_.PixelAt(kClient.left + 90, kClient.top + 50), ExpectedRgb(kGreen)));
    pane->Release();
    picture->Release();
}

TEST_F(DirectDrawTest, RefusesWhatItCannotDo) {
    IDirectDrawSurface* picture = MakeYv12(16, 16);
    RECT outside{0, 0, 17, 16};
    // The source rectangle is 17 wide on a 16-wide surface.
    EXPECT_EQ(primary_->Blt(nullptr, picture, &outside, 0, nullptr), DDERR_INVALIDRECT);
    DDSURFACEDESC desc{sizeof(DDSURFACEDESC)};
    EXPECT_EQ(primary_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_UNSUPPORTED);
    HDC dc = nullptr;
    EXPECT_EQ(picture->GetDC(&dc), DDERR_UNSUPPORTED);
    EXPECT_EQ(picture->Blt(nullptr, picture, nullptr, 0, nullptr), DDERR_INVALIDPARAMS);
    DDSURFACEDESC huge{sizeof(DDSURFACEDESC), DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT};
    // 9000 columns are refused, and the output pointer must stay null.
    huge.dwWidth = 9000;
    huge.dwHeight = 10;
    huge.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* none = nullptr;
    EXPECT_EQ(draw_->CreateSurface(&huge, &none, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(none, nullptr);

    DDSURFACEDESC primaryDesc{sizeof(DDSURFACEDESC), DDSD_CAPS};
    primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* unbound = nullptr;
    // A second primary is created without a clipper, so it has no window to draw into.
    ASSERT_EQ(draw_->CreateSurface(&primaryDesc, &unbound, nullptr), DD_OK);
    EXPECT_EQ(unbound->Blt(nullptr, picture, nullptr, 0, nullptr), DDERR_NOCLIPPERATTACHED);
    unbound->Release();
    picture->Release();
}

// Sixteen threads, each with its own drawing object, picture and primary
// bound to the same window, draw a 4 x 4 grid at once.
TEST_F(DirectDrawTest, SixteenThreadsDrawTheirPanesAtOnce) {
    // Cells 40 wide and 30 tall in a 4 x 4 grid cover the 160 x 120 client exactly. Pane 6, for
    // example, is column 2, row 1, covers screen (100, 40) to (140, 70), and is red because 6 is
    // even.
    const int cell = 40;
    std::vector<std::thread> threads;
    for (int p = 0; p < 16; ++p) {
        // An ASSERT failure inside the lambda returns only from that thread's work.
        threads.emplace_back([&, p] {
            IDirectDraw* draw = nullptr;
            ASSERT_EQ(DirectDrawCreate(nullptr, &draw, nullptr), DD_OK);
            DDSURFACEDESC desc{sizeof(DDSURFACEDESC), DDSD_CAPS};
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
            IDirectDrawSurface* primary = nullptr;
            ASSERT_EQ(draw->CreateSurface(&desc, &primary, nullptr), DD_OK);
            IDirectDrawClipper* clipper = nullptr;
            ASSERT_EQ(draw->CreateClipper(0, &clipper, nullptr), DD_OK);
            clipper->SetHWnd(0, host_.Handle());
            primary->SetClipper(clipper);
            clipper->Release();
            // The picture comes from the fixture's draw_, while the primary and clipper come from
            // this thread's own object.
            IDirectDrawSurface* picture = MakeYv12(32, 24);
            const Yuv colour = p % 2 == 0 ? kRed : kGreen;
            Fill(picture, colour, colour, 32);
            const RECT target{kClient.left + (p % 4) * cell, kClient.top + (p / 4) * 30,
                              kClient.left + (p % 4 + 1) * cell, kClient.top + (p / 4 + 1) * 30};
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(primary->Blt(const_cast<RECT*>(&target), picture, nullptr, 0, nullptr),
                          DD_OK);
            picture->Release();
            primary->Release();
            draw->Release();
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int p = 0; p < 16; ++p) {
        const COLORREF want = ExpectedRgb(p % 2 == 0 ? kRed : kGreen);
        // Reads each cell's centre, so a pane drawn into the wrong cell or clipped away shows the
        // wrong colour; pane 6 is read at (120, 55).
        EXPECT_TRUE(Near(host_.PixelAt(kClient.left + (p % 4) * cell + cell / 2,
                                       kClient.top + (p / 4) * 30 + 15),
                         want))
            << "pane " << p;
    }
}

}  // namespace
