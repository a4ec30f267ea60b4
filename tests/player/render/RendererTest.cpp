/*
 * Checks how the renderer draws channel pictures into the panes of a host window with a given
 * client area. The tests cover pane layouts, the on-screen text strip, changes of picture size,
 * the per-pane decode holders, black for no picture, drawing while the desktop forbids it, refused
 * arguments, a freed window, repaints, and erasure by refresh. Each test initialises the renderer
 * in SetUp. It then reads pixels back at pane centres and uses ShowsChannel to tell which
 * channel's picture is drawn there.
 */
#include "player/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/H264Dec.h"
#include "platform/media/Desktop.h"
#include "player/render/PaneLayout.h"
#include "tests/player/render/RenderTestSupport.h"
#include "tools/recgen/H264ChannelEncoder.h"

namespace {

// The client area is offset inside the window, so pane coordinates never start at the origin: 8 +
// 320 = 328 and 6 + 240 = 246.
constexpr RECT kClient{8, 6, 328, 246};  // 320 x 240 on a 340 x 260 screen

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer_.Init(host_.Handle(), -1)); }
    // Drawing is turned back on so that a test which turned it off does not carry that into the
    // next one.
    void TearDown() override { SetDrawingPossible(true); }

    RECT Pane(int paneCount, int pane) const {
        RECT r{};
        EXPECT_TRUE(PaneRect(kClient, paneCount, pane, &r));
        return r;
    }
    COLORREF CentrePixel(int paneCount, int pane) {
        const POINT c = CentreOf(Pane(paneCount, pane));
        return host_.PixelAt(c.x, c.y);
    }
    // Pure white pixels are taken as the mark of on-screen text.
    int WhitePixels(const RECT& r) { return host_.CountPixels(r, RGB(255, 255, 255)); }

    TestHostWindow host_{340, 260, kClient};
    CRenderer renderer_;
};

class RendererLayoutTest : public RendererTest, public ::testing::WithParamInterface<int> {};

TEST_P(RendererLayoutTest, EveryPaneShowsItsChannel) {
    const int paneCount = GetParam();
    // Pane p gets channel p's picture. All centres are checked only after every draw, so a later
    // pane must not cover an earlier one.
    for (int p = 0; p < paneCount; ++p) {
        const std::vector<uint8_t> picture = ChannelPicture(48, 36, p);
        ASSERT_TRUE(renderer_.Draw(paneCount, p, p, picture.data(), 48, 36)) << "pane " << p;
    }
    for (int p = 0; p < paneCount; ++p)
        EXPECT_TRUE(ShowsChannel(CentrePixel(paneCount, p), p)) << "pane " << p;
}

INSTANTIATE_TEST_SUITE_P(PaneCounts, RendererLayoutTest, ::testing::Values(1, 4, 9, 12, 16));

// Text set while the display is off draws nothing. Once it is on, white shows only in the bottom
// kOsdTextHeight rows and the picture still fills the centre. An empty text clears it, and channel
// 16 is refused.
TEST_F(RendererTest, OnScreenTextStandsInTheBottomStripOnlyWhenOn) {
    const std::vector<uint8_t> picture = ChannelPicture(64, 48, 2);
    const RECT pane = Pane(4, 1);
    const RECT strip{pane.left, pane.bottom - CRenderer::kOsdTextHeight, pane.right, pane.bottom};
    const RECT above{pane.left, pane.top, pane.right, pane.bottom - CRenderer::kOsdTextHeight};
    ASSERT_TRUE(renderer_.SetOsdText(2, L"CH3 64 x 48 @25 fps", 64, 48));
    ASSERT_TRUE(renderer_.Draw(4, 1, 2, picture.data(), 64, 48));
    EXPECT_EQ(WhitePixels(pane), 0);

    renderer_.SetOsdOn(true);
    ASSERT_TRUE(renderer_.Draw(4, 1, 2, picture.data(), 64, 48));
    EXPECT_GT(WhitePixels(strip), 30);
    EXPECT_EQ(WhitePixels(above), 0);
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 1), 2));

    ASSERT_TRUE(renderer_.SetOsdText(2, L"", 64, 48));  // an empty text draws none
    ASSERT_TRUE(renderer_.Draw(4, 1, 2, picture.data(), 64, 48));
    EXPECT_EQ(WhitePixels(pane), 0);
    EXPECT_FALSE(renderer_.SetOsdText(16, L"x", 1, 1));
}

TEST_F(RendererTest, APictureSizeChangeMakesANewSurface) {
    const std::vector<uint8_t> large = ChannelPicture(64, 48, 0);
    const std::vector<uint8_t> odd = ChannelPicture(35, 21, 5);
    ASSERT_TRUE(renderer_.Draw(1, 0, 0, large.data(), 64, 48));
    EXPECT_TRUE(ShowsChannel(CentrePixel(1, 0), 0));
    // After 64 x 48, a 35 x 21 picture must fill the whole single pane. The pixel two in from the
    // client's bottom-right corner proves the new surface covers it.
    ASSERT_TRUE(renderer_.Draw(1, 0, 0, odd.data(), 35, 21));
    EXPECT_TRUE(ShowsChannel(CentrePixel(1, 0), 5));
    EXPECT_TRUE(ShowsChannel(host_.PixelAt(kClient.right - 2, kClient.bottom - 2), 5));
}

// A key frame of channel `channel`'s picture in the given size.
std::vector<uint8_t> KeyFrame(int width, int height, int channel) {
    // Returns the first frame of a 25-frame GOP encoder, which the tests take as a key frame. On
    // failure the expectation fails and the returned data is empty.
    std::string error;
    auto encoder = recgen::H264ChannelEncoder::Create(
        {.channel = channel, .width = width, .height = height, .framesPerGop = 25}, &error);
    recgen::EncodedFrame frame;
    EXPECT_TRUE(encoder != nullptr && encoder->EncodeNext(&frame, &error)) << error;
    return frame.data;
}

// A picture decoded into the pane's holder is drawn where the decoder wrote
// it and that holder is shown from then on, so the next picture is decoded
// into the other one while the one shown stays whole (a repaint still shows
// it); a picture elsewhere is copied first.
TEST_F(RendererTest, ThePanesHoldersTakeTurnsAndOtherPicturesDrawAlike) {
    struct Step {
        int width, height, colour;
        // held means decoded straight into the pane's holder. Otherwise a raw picture is drawn by
        // copying.
        bool held;
    };
    CH264Dec decoder;
    ASSERT_TRUE(decoder.Open());
    // shown is the holder last drawn in place. A copied picture resets it to null, because no
    // holder is then on screen.
    const CDecodedPicture* shown = nullptr;
    int shownColour = -1;
    for (const Step& step : {Step{48, 36, 2, true}, Step{48, 36, 5, true}, Step{64, 48, 3, false},
                             Step{64, 48, 9, true}, Step{64, 48, 4, true}, Step{80, 60, 7, true}}) {
        if (!step.held) {
            const std::vector<uint8_t> picture =
                ChannelPicture(step.width, step.height, step.colour);
            ASSERT_TRUE(renderer_.Draw(4, 1, 2, picture.data(), step.width, step.height));
            EXPECT_TRUE(ShowsChannel(CentrePixel(4, 1), step.colour)) << "colour " << step.colour;
            shown = nullptr;
            shownColour = step.colour;
            continue;
        }
        // DecodeTarget takes the pane index, here pane 1 of the four-pane layout drawn below.
        CDecodedPicture* target = renderer_.DecodeTarget(1);
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target, shown) << "the holder shown is never decoded into";
        const std::vector<uint8_t> frame = KeyFrame(step.width, step.height, step.colour);
        ASSERT_TRUE(decoder.DecodePicture(frame.data(), int(frame.size()), target));
        // The repaint comes before Draw, so it shows that decoding into the target left the
        // picture on screen untouched.
        renderer_.Repaint();
        if (shownColour >= 0) {
            EXPECT_TRUE(ShowsChannel(CentrePixel(4, 1), shownColour))
                << "decoding colour " << step.colour << " left the picture shown alone";
        }
        ASSERT_TRUE(renderer_.Draw(4, 1, 2, *target));
        EXPECT_TRUE(ShowsChannel(CentrePixel(4, 1), step.colour)) << "colour " << step.colour;
        shown = target;
        shownColour = step.colour;
    }
    // Pane indices 16 and -1 lie outside any layout and get no holder.
    EXPECT_EQ(renderer_.DecodeTarget(16), nullptr);
    EXPECT_EQ(renderer_.DecodeTarget(-1), nullptr);
}

// Only the pane's own holders are drawn in place, and only when they hold a picture.
TEST_F(RendererTest, AHolderOfAnotherPaneOrAnEmptyOneIsNotDrawn) {
    CH264Dec decoder;
    ASSERT_TRUE(decoder.Open());
    CDecodedPicture* empty = renderer_.DecodeTarget(1);
    // A fresh holder holds no picture yet, so Draw refuses it.
    EXPECT_FALSE(renderer_.Draw(4, 1, 2, *empty));
    CDecodedPicture* other = renderer_.DecodeTarget(0);
    const std::vector<uint8_t> frame = KeyFrame(48, 36, 3);
    ASSERT_TRUE(decoder.DecodePicture(frame.data(), int(frame.size()), other));
    // Pane 0's holder, drawn at pane 1, is refused, and so is a picture decoded outside any
    // holder. The same holder at pane 0 draws.
    EXPECT_FALSE(renderer_.Draw(4, 1, 2, *other));
    CDecodedPicture elsewhere;
    ASSERT_TRUE(decoder.DecodePicture(frame.data(), int(frame.size()), &elsewhere));
    EXPECT_FALSE(renderer_.Draw(4, 1, 2, elsewhere));
    ASSERT_TRUE(renderer_.Draw(4, 0, 2, *other));
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 0), 3));
}

TEST_F(RendererTest, NoPictureDrawsBlack) {
    const std::vector<uint8_t> picture = ChannelPicture(16, 16, 1);
    ASSERT_TRUE(renderer_.Draw(4, 0, 0, picture.data(), 16, 16));
    // A null picture of the same size replaces channel 1 with black, within a tolerance of 2.
    ASSERT_TRUE(renderer_.Draw(4, 0, 0, nullptr, 16, 16));
    EXPECT_TRUE(NearColour(CentrePixel(4, 0), 0, 0, 0, 2));
}

TEST_F(RendererTest, ASecureDesktopFreesTheSlotUntilDrawingIsPossibleAgain) {
    const std::vector<uint8_t> first = ChannelPicture(16, 16, 1);
    const std::vector<uint8_t> second = ChannelPicture(16, 16, 3);
    ASSERT_TRUE(renderer_.Draw(4, 2, 0, first.data(), 16, 16));
    SetDrawingPossible(false);
    // While drawing is impossible, Draw fails and the earlier picture stays on screen.
    EXPECT_FALSE(renderer_.Draw(4, 2, 0, second.data(), 16, 16));
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 2), 1));
    SetDrawingPossible(true);
    EXPECT_TRUE(renderer_.Draw(4, 2, 0, second.data(), 16, 16));  // the slot is made again
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 2), 3));
}

TEST_F(RendererTest, RefusesBadSizesLayoutsAndPanes) {
    const std::vector<uint8_t> picture = ChannelPicture(16, 16, 1);
    // The cases are zero width, negative height, a pane count of 2 (no layout has it), pane 4 of
    // four, pane -1 and pane 16 of sixteen.
    EXPECT_FALSE(renderer_.Draw(4, 0, 0, picture.data(), 0, 16));
    EXPECT_FALSE(renderer_.Draw(4, 0, 0, picture.data(), 16, -1));
    EXPECT_FALSE(renderer_.Draw(2, 0, 0, picture.data(), 16, 16));
    EXPECT_FALSE(renderer_.Draw(4, 4, 0, picture.data(), 16, 16));
    EXPECT_FALSE(renderer_.Draw(9, -1, 0, picture.data(), 16, 16));
    EXPECT_FALSE(renderer_.Draw(16, 16, 0, picture.data(), 16, 16));
}

TEST_F(RendererTest, WithoutAWindowNothingIsDrawn) {
    // After Free, drawing and refreshing fail, Init with no window fails, and no window is left.
    renderer_.Free(-1);
    const std::vector<uint8_t> picture = ChannelPicture(16, 16, 1);
    EXPECT_FALSE(renderer_.Draw(1, 0, 0, picture.data(), 16, 16));
    EXPECT_FALSE(renderer_.Refresh());
    EXPECT_FALSE(renderer_.Init(nullptr, -1));
    EXPECT_EQ(renderer_.Window(), nullptr);
}

// A repaint of the host window (a move, a dialog closed over it, paused or
// not) shows each pane's last picture again, with its on-screen text.
TEST_F(RendererTest, ARepaintShowsTheLastPictures) {
    const std::vector<uint8_t> first = ChannelPicture(32, 24, 1);
    const std::vector<uint8_t> second = ChannelPicture(32, 24, 3);
    ASSERT_TRUE(renderer_.Draw(4, 0, 0, first.data(), 32, 24));
    renderer_.SetOsdOn(true);
    ASSERT_TRUE(renderer_.SetOsdText(3, L"CH4 32 x 24 @25 fps", 32, 24));
    ASSERT_TRUE(renderer_.Draw(4, 3, 3, second.data(), 32, 24));
    const RECT pane = Pane(4, 3);
    const RECT strip{pane.left, pane.bottom - CRenderer::kOsdTextHeight, pane.right, pane.bottom};
    // The count is kept so the repaint can show the same text drawn again, not just some text.
    const int textPixels = WhitePixels(strip);
    ASSERT_GT(textPixels, 30);

    // This invalidates with erase, and pumping messages runs the paint that redraws the panes.
    InvalidateRect(host_.Handle(), nullptr, TRUE);
    PumpMessages();
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 0), 1));
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 3), 3));
    EXPECT_EQ(WhitePixels(strip), textPixels) << "the text it was drawn with";
    EXPECT_TRUE(NearColour(CentrePixel(4, 1), 0, 0, 0, 2)) << "a pane never drawn stays erased";
}

// What Refresh and a new layout erase stays erased: a repaint shows no
// picture of the layout before.
TEST_F(RendererTest, ARepaintShowsNothingOfAnErasedLayout) {
    const std::vector<uint8_t> picture = ChannelPicture(32, 24, 2);
    ASSERT_TRUE(renderer_.Draw(4, 0, 0, picture.data(), 32, 24));
    ASSERT_TRUE(renderer_.Draw(4, 1, 1, picture.data(), 32, 24));
    // Pane 1 is kept and the rest of the four-pane layout is erased, so pane 0 stays black after a
    // repaint.
    ASSERT_TRUE(renderer_.RefreshAround(4, {1}));
    PumpMessages();
    InvalidateRect(host_.Handle(), nullptr, TRUE);
    PumpMessages();
    EXPECT_TRUE(NearColour(CentrePixel(4, 0), 0, 0, 0, 2)) << "left out of the new layout";
    EXPECT_TRUE(ShowsChannel(CentrePixel(4, 1), 2)) << "kept in it";

    // Moving to a one-pane layout drops the four-pane pictures, so pane 1's old place repaints
    // black.
    ASSERT_TRUE(renderer_.RefreshAround(1, {0}));
    InvalidateRect(host_.Handle(), nullptr, TRUE);
    PumpMessages();
    EXPECT_TRUE(NearColour(CentrePixel(4, 1), 0, 0, 0, 2)) << "a pane of four is not one of one";
}

TEST_F(RendererTest, RefreshRepaintsTheWindow) {
    const std::vector<uint8_t> picture = ChannelPicture(16, 16, 1);
    ASSERT_TRUE(renderer_.Draw(1, 0, 0, picture.data(), 16, 16));
    // Refresh erases the window, and after the pumped paint the earlier picture's centre is black.
    EXPECT_TRUE(renderer_.Refresh());
    PumpMessages();
    EXPECT_EQ(CentrePixel(1, 0), RGB(0, 0, 0));
}

}  // namespace
