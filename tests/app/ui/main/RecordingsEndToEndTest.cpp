// End to end under a real window manager (with-openbox.sh): what the window
// shows as recordings come and go. Numbers keep their decimal point in the
// user's locale; a visible export dialog takes the range of a recording
// opened under it; an open the library refuses is told and a name it would
// refuse leaves what plays alone; a floating map closed by the window manager
// comes back by Double Screen; a recording without telemetry shows no values
// on the panel. Generated recordings are written by tools/recgen; every wait
// is bounded, and each step leaves a screenshot in the build folder.
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "EndToEndFixture.h"
#include "FileDialogAnswer.h"
#include "app/WindowScreenshot.h"
#include "app/controls/PrivateMessage.h"
#include "app/res/ResourceIds.h"
#include "app/shell/CalendarTime.h"
#include "app/shell/LibraryBinding.h"
#include "app/ui/map/MapPages.h"
#include "app/ui/playbar/PlayState.h"
#include "platform/web/WebDocument.h"
#include "shared/IndexRing.h"
#include "tests/platform/backend/XTestInput.h"
#include "tools/recgen/RecordingWriter.h"

namespace maine2e {
namespace {

constexpr uint32_t kOtherStart = 1700200000;  // 2023-11-17 05:46:40
constexpr int kOtherGops = 12;

int64_t WholeMinute(int64_t seconds) {
    return seconds - seconds % 60;
}

std::string Screenshot(const std::string& name) {
    return std::string(DVR_BUILD_DIR "/marlowin_e2e_") + name + ".png";
}

std::wstring Text(const CString& text) {
    return text.GetString();
}

class RecordingsEndToEnd : public EndToEnd {
protected:
    ~RecordingsEndToEnd() override {
        SetFileDialogHook(nullptr);
        g_nMapType = 0;
    }

    // A generated four-channel recording in the test's folder.
    fs::path Generate(const std::string& stem, const recgen::RecordingPlan& plan) {
        const fs::path data = recordings_.Path() / (stem + ".dvr");
        std::string error;
        EXPECT_TRUE(recgen::WriteRecording(
            plan, data.string(), fs::path(data).replace_extension(".inx").string(), &error))
            << error;
        return data;
    }
    void Open(const fs::path& file) { maintest::OpenThroughFileDialog(dlg, file.wstring()); }
    // `file` opened and playing: the sample's status counts for nothing.
    bool WaitUntilPlaying(const fs::path& file) {
        return WaitFor(
            [&] {
                return Title().find(file.filename().wstring()) != std::wstring::npos &&
                       Text(dlg.m_stStatus.GetText()) == L"Playing";
            },
            5000);
    }
    std::wstring Title() {
        CString title;
        dlg.GetWindowText(title);
        return title.GetString();
    }
    // The pickers show whole minutes.
    int64_t PickerMinute(int id) {
        SYSTEMTIME time{};
        ::SendMessage(::GetDlgItem(dlg.m_dlgExport, id), DTM_GETSYSTEMTIME, 0, LPARAM(&time));
        return SecondsOfCalendarTime(time);
    }
    // Index entries between the two trackbars, both included.
    int TrackedEntries() {
        const auto pos = [&](int id) {
            return int(::SendMessage(::GetDlgItem(dlg.m_dlgExport, id), TBM_GETPOS, 0, 0));
        };
        return pos(IDC_EXPORT_END_TRACK) - pos(IDC_EXPORT_START_TRACK) + 1;
    }
    // Entries of the open recording's time index, as the library reports them.
    static int IndexEntries() {
        InxHd header{};
        return Call_zTellTimeInxHd(&header) ? int(EntrySpan(header.first, header.last)) : -1;
    }
    bool Save(HWND window, const std::string& name) {
        return SaveWindowScreenshot(window, Screenshot(name).c_str());
    }

    TempDir recordings_;
};

// The GPS line, the voltage and the panel read with a decimal point, the
// fractional minutes kept. The comma-locale entry of this binary runs it
// under LC_ALL=de_DE.UTF-8, where the process keeps the user's locale for all
// but numbers.
TEST_F(RecordingsEndToEnd, TheSamplesNumbersKeepTheirDecimalPointInTheUsersLocale) {
    // The local map page, which draws the track from the positions it is sent.
    g_nMapType = kLocalMapType;
    ShowMainWindow();
    ASSERT_TRUE(WaitFor([&] { return dlg.m_mapPane.Page().HasDocument(); }, 30000))
        << "the local map page never loaded";
    PlaySample();
    ASSERT_FALSE(HasFatalFailure());
    const bool comma = std::getenv("DVR_COMMA_LOCALE") != nullptr;
    if (comma) {
        EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos)
            << "the user's locale is kept for texts";
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            return Text(dlg.m_stGps.GetText()).size() > 1 &&
                   !Text(dlg.m_stVoltage.GetText()).empty();
        },
        5000));
    Run(1500);
    const std::wstring gps = Text(dlg.m_stGps.GetText());
    const std::wstring volts = Text(dlg.m_stVoltage.GetText());
    // The sample drives a loop near 52.52 N, 13.40 E; six decimals each.
    EXPECT_TRUE(std::regex_search(gps, std::wregex(L"Latitude : 52\\.5\\d{5} ")))
        << testing::PrintToString(gps);
    EXPECT_TRUE(std::regex_search(gps, std::wregex(L"Longitude : +13\\.\\d{6} ")))
        << testing::PrintToString(gps);
    EXPECT_FALSE(std::regex_search(gps, std::wregex(L"\\d,\\d"))) << testing::PrintToString(gps);
    EXPECT_TRUE(std::regex_match(volts, std::wregex(L"2[34]\\.\\dV")))
        << testing::PrintToString(volts);
    EXPECT_TRUE(dlg.m_logInfo.GDisplay().HasValues());
    // Positions read at their decimal point lie apart on the page's track;
    // cut at it, they would all fall on one whole degree.
    const std::shared_ptr<WebDocument> page = dlg.m_mapPane.Browser().get_Document();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->InvokeScriptFunction(
        L"eval", {L"var points = document.getElementById('track').querySelector('polyline')"
                  L"    .getAttribute('points').trim().split(' ');"
                  L"if (new Set(points).size < 2) throw new Error('one point: ' + points[0]);"}))
        << "the track collapsed onto one point";
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), comma ? "numbers_de_DE" : "numbers"));
}

// With the export dialog shown for the sample, another recording opened
// under it moves its pickers to the new recording's range.
TEST_F(RecordingsEndToEnd, AVisibleExportDialogTakesTheRangeOfARecordingOpenedUnderIt) {
    recgen::RecordingPlan plan;
    plan.startTime = kOtherStart;
    plan.gopCount = kOtherGops;
    plan.vehicleId = "OTHER-02";
    const fs::path other = Generate("other", plan);
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    Post(UM_PLAYBAR_EXPORT);
    ASSERT_TRUE(WaitFor([&] { return dlg.m_dlgExport.IsWindowVisible() != FALSE; }, 3000));
    EXPECT_EQ(PickerMinute(IDC_EXPORT_START_PICKER), WholeMinute(1700000000));
    EXPECT_EQ(TrackedEntries(), IndexEntries());
    Run(500);
    EXPECT_TRUE(Save(dlg.m_dlgExport.GetSafeHwnd(), "export_sample"));

    Open(other);
    ASSERT_TRUE(WaitUntilPlaying(other)) << testing::PrintToString(Title());
    const int otherEntries = IndexEntries();
    EXPECT_GE(otherEntries, kOtherGops);
    EXPECT_LE(otherEntries, kOtherGops + 1);
    EXPECT_TRUE(WaitFor([&] { return TrackedEntries() == otherEntries; }, 3000))
        << "the trackbars span " << TrackedEntries() << " entries of " << otherEntries;
    EXPECT_EQ(PickerMinute(IDC_EXPORT_START_PICKER), WholeMinute(kOtherStart));
    EXPECT_EQ(PickerMinute(IDC_EXPORT_END_PICKER), WholeMinute(kOtherStart + kOtherGops - 1));
    EXPECT_TRUE(dlg.m_dlgExport.IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_dlgExport, IDC_EXPORT_START)));
    EXPECT_TRUE(WaitFor([&] { return Text(dlg.m_stCarId.GetText()) == L"OTHER-02"; }, 5000))
        << "car id " << testing::PrintToString(Text(dlg.m_stCarId.GetText())) << " time "
        << testing::PrintToString(Text(dlg.m_stTime.GetText()));
    Run(500);
    EXPECT_TRUE(Save(dlg.m_dlgExport.GetSafeHwnd(), "export_other"));
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), "export_other_main"));
}

// A name whose path is too long for the library is refused before anything
// stops: the sample plays on. A pair the library cannot read closes what
// played and says so, leaving the window ready.
TEST_F(RecordingsEndToEnd, ARefusedOpenIsToldAndANameTooLongLeavesTheSamplePlaying) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const std::wstring playingTitle = Title();

    const fs::path deep = recordings_.Path() / std::string(100, 'd');
    fs::create_directories(deep);
    const fs::path longData =
        deep / (std::string(260 - deep.string().size() - 1 - 4, 'n') + ".dvr");
    ASSERT_EQ(longData.string().size(), 260u);
    fs::create_symlink(DVR_SAMPLE, longData);
    fs::create_symlink(fs::path(DVR_SAMPLE).replace_extension(".inx"),
                       fs::path(longData).replace_extension(".inx"));
    Open(longData);
    Run(1000);
    EXPECT_TRUE(
        BoxShown(L"The path of the recording or of its index is too long (259 bytes at most)."))
        << testing::PrintToString(Boxes());
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    EXPECT_EQ(Text(dlg.m_stStatus.GetText()), L"Playing");
    EXPECT_EQ(Title(), playingTitle);
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), "refused_long_name"));

    const fs::path junk = recordings_.Path() / "unreadable.dvr";
    std::ofstream(junk, std::ios::binary) << std::string(8192, '\x5a');
    std::ofstream(fs::path(junk).replace_extension(".inx"), std::ios::binary)
        << std::string(4096, '\x5a');
    Open(junk);
    EXPECT_TRUE(WaitFor([&] { return BoxShown(L"The recording could not be opened."); }, 5000))
        << testing::PrintToString(Boxes());
    EXPECT_TRUE(WaitForStatus(L"Ready")) << testing::PrintToString(Text(dlg.m_stStatus.GetText()));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_IDLE);
    EXPECT_EQ(Title(), L"Marlowin");
    Run(500);
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), "refused_unreadable"));
}

// The window manager's close of the floating map is its close box: the
// layout goes back to single screen with the map pane, and Double Screen
// brings the floating map back.
TEST_F(RecordingsEndToEnd, AFloatingMapClosedByTheWindowManagerComesBackByDoubleScreen) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const auto floatingShown = [&] {
        return dlg.m_mapPane.FloatingMap().Exists() &&
               dlg.m_mapPane.FloatingMap().IsWindowVisible() != FALSE;
    };
    dlg.SendMessage(WM_COMMAND, IDM_DOUBLE_SCREEN);
    ASSERT_TRUE(WaitFor(floatingShown, 5000));
    Run(1500);
    EXPECT_TRUE(Save(dlg.m_mapPane.FloatingMap().GetSafeHwnd(), "floating_map"));
    CRect floating;
    dlg.m_mapPane.FloatingMap().GetWindowRect(&floating);
    ASSERT_TRUE(CloseWithWindowManager(floating.CenterPoint().x, floating.top + 8));
    EXPECT_TRUE(WaitFor([&] { return !dlg.m_mapPane.FloatingMap().Exists(); }, 5000))
        << "the window manager's close only hid it";
    EXPECT_EQ(dlg.m_bMapWindow, 1) << "single screen";
    EXPECT_EQ(dlg.m_nCheckedLayout, UINT(IDM_SINGLE_SCREEN));
    EXPECT_TRUE(dlg.m_logInfo.IsWindowVisible()) << "the map pane's panel is back";
    Run(800);
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), "floating_map_closed"));

    dlg.SendMessage(WM_COMMAND, IDM_DOUBLE_SCREEN);
    EXPECT_TRUE(WaitFor(floatingShown, 5000)) << "Double Screen again shows the floating map";
    EXPECT_EQ(dlg.m_nCheckedLayout, UINT(IDM_DOUBLE_SCREEN));
    Run(1500);
    EXPECT_TRUE(Save(dlg.m_mapPane.FloatingMap().GetSafeHwnd(), "floating_map_again"));
}

// A recording without telemetry, opened after the sample played with its
// values: the panel shows no speed, G values or temperature, and the text
// lines stay empty.
TEST_F(RecordingsEndToEnd, ARecordingWithoutTelemetryShowsNoValuesOnThePanel) {
    recgen::RecordingPlan plan;
    plan.telemetry = false;
    plan.gopCount = kOtherGops;
    const fs::path bare = Generate("bare", plan);
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return dlg.m_logInfo.SpeedDigits().Speed().has_value(); }, 5000))
        << "the sample's speed shows first";
    Open(bare);
    ASSERT_TRUE(WaitUntilPlaying(bare)) << testing::PrintToString(Title());
    Run(2500);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    EXPECT_FALSE(dlg.m_logInfo.SpeedDigits().Speed().has_value())
        << "shows " << *dlg.m_logInfo.SpeedDigits().Speed();
    EXPECT_FALSE(dlg.m_logInfo.GDisplay().HasValues());
    EXPECT_FALSE(dlg.m_logInfo.Temperature().Value().has_value());
    EXPECT_EQ(Text(dlg.m_stSpeed.GetText()), L"");
    EXPECT_EQ(Text(dlg.m_stTemperature.GetText()), L"");
    EXPECT_TRUE(Save(dlg.GetSafeHwnd(), "no_telemetry"));
}

}  // namespace
}  // namespace maine2e
