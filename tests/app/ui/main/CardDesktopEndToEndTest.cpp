// End to end under a real window manager (with-openbox.sh), on a recorder
// card (RecorderCard.h) the main window's card search finds: the
// find dialog's quick list scrolls sideways to its last columns with clicks
// on its scroll bar, and card playback that starts under a resting pointer
// shows the channels' labels. Input is real X input (XTest); every wait is
// bounded.
#include <chrono>
#include <string>

#include "EndToEndFixture.h"
#include "RecorderCard.h"
#include "app/WindowScreenshot.h"
#include "app/res/ResourceIds.h"
#include "platform/backend/GtkDisplay.h"
#include "platform/disk/DriveTableFile.h"
#include "platform/user/ListViewControl.h"
#include "platform/user/ListViewState.h"
#include "platform/user/RowScrollBar.h"
#include "shared/TextConvert.h"
#include "tests/platform/backend/XTestInput.h"

// After the window system's headers, whose TRUE and FALSE GLib's would clash with.
#include <gtk/gtk.h>

namespace maine2e {
namespace {

// The quick list's last three columns: position, tyre count ("wheel") and tyres.
constexpr int kPositionColumn = 5;
constexpr int kTyresColumn = 7;

class CardDesktopEndToEnd : public EndToEnd {
protected:
    CardDesktopEndToEnd() {
        fs::create_directories(out_ / "root");
        setenv("DVR_ROOT", (out_ / "root").c_str(), 1);
    }
    ~CardDesktopEndToEnd() override {
        unsetenv("DVR_ROOT");
        unsetenv(kDriveTableVariable);
    }

    // The main window's card search: the card opens.
    void SearchCard() { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_SEARCH_SD, 0), 0); }
    // The pointer put at `at` and left there, as the window system sees it.
    bool RestPointerAt(CPoint at) {
        const auto there = [at] {
            POINT now{};
            return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
        };
        return MoveWithXTest(at.x, at.y) && WaitFor(there, 5000);
    }
    // Waits until the screen shows `part` of `window` where the window
    // system has it (the window manager mapped it), then until the display
    // has handled every X event sent to it so far, the window's map among
    // them: GTK delivers no pointer motion to a window before it has taken
    // its map in.
    bool ShownOnScreen(HWND window, HWND part) {
        const bool shown = WaitFor(
            [&] {
                CRect r;
                ::GetWindowRect(part, &r);
                r.DeflateRect(4, 4);
                return ShownShare(window, r) > 0.95;
            },
            10000);
        GtkDisplay* display = GtkDisplay::Current();
        return shown && display != nullptr &&
               display->Call(
                   [] {
                       gdk_display_sync(gdk_display_get_default());
                       while (gtk_events_pending())
                           gtk_main_iteration_do(FALSE);
                   },
                   std::chrono::seconds(5));
    }
    CFindLocateDlg& OpenFindDialog() {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDM_FIND_AND_PLAY, 0), 0);
        EXPECT_NE(dlg.m_pFindLocateDlg, nullptr);
        return *dlg.m_pFindLocateDlg;
    }
    TempDir outDir_;
    const fs::path out_ = outDir_.Path();
};

// The list's client area the cells show in: beside the row scroll bar, above
// the columns' one.
CRect CellArea(HWND list) {
    CRect area;
    ::GetClientRect(list, &area);
    if (ListHasScrollBar(list))
        area.right = ListScrollBar(list).left;
    area.bottom = ListColumnScrollBar(list).top;
    return area;
}

CRect CellOf(HWND list, int column) {
    return CRect(ListCellRect(list, 0, column));
}

bool WhollyIn(const CRect& cell, const CRect& area) {
    return cell.left >= area.left && cell.right <= area.right;
}

// The card's quick list has more columns than its width shows: it gets a
// scroll bar along its bottom, and clicks right of the bar's thumb bring the
// position, wheel and tyres columns into the list's client area.
TEST_F(CardDesktopEndToEnd, TheQuickListScrollsSidewaysToItsLastColumns) {
    diskimage::GopPlan plan;
    plan.count = 60;
    plan.eventEvery = 10;
    const diskimage::Recording card = InsertRecorderCard(out_, plan, 4 * diskimage::kMiB);
    ASSERT_GT(card.quickCount, 1) << "the card has a quick index";
    ShowMainWindow();
    SearchCard();
    ASSERT_TRUE(WaitForStatus(L"Opened", 10000));
    CFindLocateDlg& find = OpenFindDialog();
    ASSERT_TRUE(WaitFor([&] { return find.IsWindowVisible() && !find.IsListRunning(); }, 5000));
    Click(find, IDC_FIND_QUICK_INDEX);
    ASSERT_EQ(find.GetCurrentChoice(), IDC_FIND_QUICK_INDEX);
    // Records above 0 km/h: all but the first, whose speed is 0.
    ::SetWindowTextW(::GetDlgItem(find, IDC_FIND_SPEED_EDIT), L"0");
    Click(find, IDC_FIND_SPEED_BUTTON);
    HWND list = ::GetDlgItem(find, IDC_FIND_LIST);
    ASSERT_TRUE(WaitFor(
        [&] {
            return !find.IsListRunning() &&
                   ::SendMessage(list, LVM_GETITEMCOUNT, 0, 0) == card.quickCount - 1;
        },
        5000))
        << ::SendMessage(list, LVM_GETITEMCOUNT, 0, 0) << " rows";
    ASSERT_TRUE(ShownOnScreen(find.GetSafeHwnd(), list));

    ASSERT_TRUE(ListHasColumnScrollBar(list)) << "the columns are wider than the list";
    const CRect area = CellArea(list);
    EXPECT_GE(CellOf(list, kTyresColumn).left, area.right) << "the tyres start out of sight";
    EXPECT_TRUE(SaveWindowScreenshot(find.GetSafeHwnd(),
                                     DVR_BUILD_DIR "/marlowin_e2e_quick_list_left.png"));

    // Each column comes into sight as the list pages right; a page shows
    // less than the three together.
    bool seen[kTyresColumn + 1] = {};
    for (int page = 0; page < 10 && !seen[kTyresColumn]; ++page) {
        const RowScroll scroll = ListColumnScroll(list);
        ASSERT_LT(scroll.top, scroll.MaxTop()) << "page " << page << ": at the right end";
        const CRect bar(ListColumnScrollBar(list));
        CPoint press(bar.right - 4, bar.CenterPoint().y);  // right of the thumb
        ::ClientToScreen(list, &press);
        const int before = CellOf(list, kTyresColumn).left;
        ASSERT_TRUE(ClickWithXTest(press.x, press.y));
        ASSERT_TRUE(WaitFor([&] { return CellOf(list, kTyresColumn).left < before; }, 3000))
            << "page " << page << " scrolled by a click at " << press.x << ", " << press.y;
        for (int column = kPositionColumn; column <= kTyresColumn; ++column)
            seen[column] = seen[column] || WhollyIn(CellOf(list, column), area);
    }
    for (int column = kPositionColumn; column <= kTyresColumn; ++column)
        EXPECT_TRUE(seen[column]) << "column " << column << " came whole into the list";
    EXPECT_EQ(CellOf(list, kTyresColumn).right, area.right) << "the tyres end at the list's edge";
    Run(500);
    EXPECT_TRUE(SaveWindowScreenshot(find.GetSafeHwnd(),
                                     DVR_BUILD_DIR "/marlowin_e2e_quick_list_right.png"));
}

// Card playback that starts with the pointer resting on the video (the
// card search opens the card, the play button plays it) shows every
// channel's label.
TEST_F(CardDesktopEndToEnd, CardPlaybackStartingUnderTheRestingPointerShowsTheLabels) {
    uint64_t ringBytes = 0;
    const diskimage::GopPlan plan = PictureCardPlan(60, &ringBytes);
    ASSERT_FALSE(HasFailure());
    InsertRecorderCard(out_, plan, ringBytes);
    ShowMainWindow();
    ASSERT_TRUE(ShownOnScreen(dlg.GetSafeHwnd(), dlg.m_stVideo.GetSafeHwnd()));
    CRect video;
    dlg.m_stVideo.GetWindowRect(&video);
    ASSERT_TRUE(
        RestPointerAt(CPoint(video.left + video.Width() / 3, video.top + video.Height() / 3)));
    Run(300);
    SearchCard();
    ASSERT_TRUE(WaitForStatus(L"Opened", 10000))
        << WideToUtf8String(dlg.m_stStatus.GetText().GetString());
    ::SendMessage(::GetDlgItem(dlg.m_playBar.GetSafeHwnd(), IDC_PLAYBAR_PLAY), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitForStatus(L"Playing")) << "the card plays";
    ASSERT_TRUE(WaitFor([&] { return FourChannelsShown(); }, 5000)) << "its pictures show";
    EXPECT_TRUE(WaitFor([&] { return ChannelLabelsShown(); }, 3000))
        << "card playback started under the resting pointer";
    Run(800);  // presented on the screen
    EXPECT_TRUE(
        SaveWindowScreenshot(dlg.GetSafeHwnd(), DVR_BUILD_DIR "/marlowin_e2e_labels_card.png"));
}

}  // namespace
}  // namespace maine2e
