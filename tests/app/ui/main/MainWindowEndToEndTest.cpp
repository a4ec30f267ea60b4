// End to end: the main window on a real X server with the real player and
// export libraries opens the bundled sample, plays it in four panes and is
// driven through pause, step, snapshot, fast forward and a slider seek, with
// the screen checked pixel by pixel. Times are real: the player paces itself.
#include "EndToEndFixture.h"
#include "shared/TextConvert.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/WindowScreenshot.h"
#include "app/controls/PrivateMessage.h"
#include "app/res/ResourceIds.h"
#include "app/shell/LibraryBinding.h"
#include "app/ui/main/PlaybackGlobals.h"
#include "app/ui/main/PositionThread.h"
#include "tests/app/ui/main/FileDialogAnswer.h"

namespace maine2e {
namespace {

// The same picture, give or take the small colour differences a repaint
// of a held frame may bring (scaling of the same frame once more).
bool SamePicture(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 8)
                return false;
    return true;
}

TEST_F(EndToEnd, TheSamplePlaysInFourPanesAndFollowsTheTransport) {
    OpenSample();

    // Playing: the four channels in their panes, the slider moving.
    EXPECT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 5000));
    const int startPos = dlg.m_sliderSeek.GetPos();
    EXPECT_TRUE(WaitFor([&] { return dlg.m_sliderSeek.GetPos() >= startPos + 2; }, 5000));
    EXPECT_TRUE(SaveWindowScreenshot(dlg.GetSafeHwnd(), DVR_BUILD_DIR "/marlowin_e2e.png"));

    // Paused, the panes hold still; a step moves them on.
    Post(UM_PLAYBAR_PLAY);
    ASSERT_TRUE(WaitForStatus(L"Pause"));
    // The player finishes the GOP it is showing (up to a second) before it
    // holds; from then on the picture stays.
    std::vector<uint32_t> paused = MovingStrip();
    EXPECT_TRUE(WaitFor(
        [&] {
            Run(300);
            const std::vector<uint32_t> now = MovingStrip();
            const bool still = SamePicture(now, paused);
            paused = now;
            return still;
        },
        3000));
    Run(800);
    EXPECT_TRUE(SamePicture(MovingStrip(), paused));
    Post(UM_PLAYBAR_STEP_FORWARD);
    ASSERT_TRUE(WaitForStatus(L"Step Forward"));
    EXPECT_TRUE(WaitFor([&] { return !SamePicture(MovingStrip(), paused); }, 3000));

    // A snapshot while paused writes its picture.
    Post(UM_PLAYBAR_SNAPSHOT);
    fs::path picture;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const auto& entry : fs::directory_iterator(pictures_)) {
                if (entry.path().extension() == ".jpg")
                    picture = entry.path();
            }
            return !picture.empty() &&
                   BoxShown((L"Picture saved to " + Utf8ToWideString(picture.string())).c_str());
        },
        5000))
        << "the box names the picture";
    EXPECT_GT(fs::file_size(picture), 0u);

    // Fast forward runs the picture and the slider on.
    Post(UM_PLAYBAR_PLAY);
    ASSERT_TRUE(WaitForStatus(L"Playing"));
    Post(UM_PLAYBAR_FAST_FORWARD);
    ASSERT_TRUE(WaitForStatus(L"FF X2"));
    const std::vector<uint32_t> fast = MovingStrip();
    EXPECT_TRUE(WaitFor([&] { return !SamePicture(MovingStrip(), fast); }, 3000));
    EXPECT_TRUE(FourChannelsShown());

    // A seek by the slider moves playback to the slider's place.
    Post(UM_PLAYBAR_PLAY);
    ASSERT_TRUE(WaitForStatus(L"Playing"));
    const int before = dlg.m_sliderSeek.GetPos();
    g_bSliderDragging = true;
    dlg.m_sliderSeek.SetPos(80);
    dlg.SendMessage(UM_SLIDER_RELEASED, IDC_MAIN_SEEK, 80);
    EXPECT_LT(before, 70);
    EXPECT_TRUE(WaitFor([&] { return dlg.m_sliderSeek.GetPos() >= 78; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 3000));

    dlg.SendMessage(WM_CLOSE);
}

// A snapshot clicked while playing writes its picture, named after the
// sample's vehicle, and the keys still drive playback afterwards.
TEST_F(EndToEnd, ASnapshotWhilePlayingWritesItsPictureAndKeysStillWork) {
    OpenSample();
    ASSERT_TRUE(WaitForStatus(L"Playing"));
    ASSERT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 5000));
    // The frames' vehicle id has arrived once the line shows it.
    ASSERT_TRUE(WaitFor([&] { return dlg.m_stCarId.GetText() == L"SAMPLE-01"; }, 5000))
        << std::wstring(dlg.m_stCarId.GetText().GetString());
    ::SetFocus(dlg.GetSafeHwnd());
    const HWND snapshot = ::GetDlgItem(dlg.m_playBar.GetSafeHwnd(), IDC_PLAYBAR_SNAPSHOT);
    ::SendMessage(snapshot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessage(snapshot, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    const auto savedBox = [&] {
        for (const std::wstring& box : Boxes())
            if (box.rfind(L"Picture saved to ", 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(savedBox, 5000));
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(pictures_))
        if (entry.path().extension() == ".jpg" && fs::file_size(entry.path()) > 0)
            pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].filename().string().rfind("SAMPLE-01_", 0), 0u)
        << pictures[0].filename().string();
    EXPECT_TRUE(BoxShown((L"Picture saved to " + Utf8ToWideString(pictures[0].string())).c_str()));
    EXPECT_TRUE(
        SaveWindowScreenshot(dlg.GetSafeHwnd(), DVR_BUILD_DIR "/marlowin_e2e_snapshot.png"));

    // The keys, pressed where the focus now is.
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(WaitForStatus(L"Pause"));
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_TRUE(WaitForStatus(L"Step Forward"));
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(WaitForStatus(L"Playing"));
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_TRUE(WaitForStatus(L"FF X2"));
    dlg.SendMessage(WM_CLOSE);
}

// Another open while the sample plays: the player stops and closes, the open
// that waited for the close runs, and the sample plays again from its start;
// File > Close then leaves the window ready, its title bare.
TEST_F(EndToEnd, AnOpenWhilePlayingClosesFirstAndACloseLeavesTheWindowReady) {
    OpenSample();
    ASSERT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 5000));
    // Far into the sample first, so that a start again shows.
    g_bSliderDragging = true;
    dlg.m_sliderSeek.SetPos(80);
    dlg.SendMessage(UM_SLIDER_RELEASED, IDC_MAIN_SEEK, 80);
    ASSERT_TRUE(WaitFor([&] { return dlg.m_sliderSeek.GetPos() >= 78; }, 5000));
    maintest::OpenThroughFileDialog(dlg, fs::path(DVR_SAMPLE).wstring());
    EXPECT_TRUE(WaitFor(
        [&] {
            return dlg.GetPlayState() == PLAY_PLAYING && dlg.m_sliderSeek.GetPos() < 50 &&
                   PositionPercent(Call_zTellp(), Call_zTellTotalLen()) < 50;
        },
        5000))
        << "played again from the start";
    EXPECT_TRUE(WaitForStatus(L"Playing"));
    EXPECT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 5000));
    CString title;
    dlg.GetWindowText(title);
    EXPECT_NE(title.Find(L"sample.dvr"), -1) << title.GetString();
    Run(500);  // the repaints reach the screen
    EXPECT_TRUE(
        SaveWindowScreenshot(dlg.GetSafeHwnd(), DVR_BUILD_DIR "/marlowin_e2e_reopened.png"));

    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDM_CLOSE, 0), 0);
    EXPECT_TRUE(WaitForStatus(L"Ready"));
    EXPECT_TRUE(WaitFor([&] { return dlg.GetPlayState() == PLAY_IDLE; }, 5000));
    dlg.GetWindowText(title);
    EXPECT_EQ(title, CString(L"Marlowin"));
    Run(500);  // the repaints reach the screen
    EXPECT_TRUE(SaveWindowScreenshot(dlg.GetSafeHwnd(), DVR_BUILD_DIR "/marlowin_e2e_closed.png"));
    dlg.SendMessage(WM_CLOSE);
}

}  // namespace
}  // namespace maine2e
