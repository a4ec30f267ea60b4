// Playback control against the scripted player library: the command chains
// of open, replay, stop, close and search, the transport commands, seeks by
// slider and keys, snapshots, the player's errors, and closing the window.
#include <chrono>
#include <thread>

#include "MainWindowFixture.h"
#include "app/controls/PrivateMessage.h"
#include "app/res/ResourceIds.h"
#include "app/shell/AppConfig.h"
#include "app/shell/LibraryBinding.h"
#include "app/ui/main/PlaybackGlobals.h"
#include "app/ui/main/PositionThread.h"
#include "app/ui/telemetry/LatestTelemetry.h"
#include "app/ui/telemetry/OnPlayerData.h"
#include "platform/user/FileDialog.h"
#include "shared/TextConvert.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

// Builds the log line the scripted library records for a file open: source type 0, the data path,
// then the index path made by swapping the data's extension for indexExt (for example "first.dvr"
// with ".inx" gives ".../first.dvr .../first.inx").
std::string OpenLine(const std::filesystem::path& data, const std::string& indexExt) {
    std::filesystem::path index = data;
    index.replace_extension(indexExt);
    return "zOpen 0 " + data.string() + " " + index.string();
}

// Adds to the opened-window fixture the helpers these tests share: a key press through the
// dialog's pre-translation, stepping the position thread on the fake clock, and a pause that
// clears the call log.
class Playback : public OpenWindowFixture {
protected:
    // True when the window swallowed the key.
    bool Key(UINT vk) {
        // The message is handed straight to PreTranslateMessage, as the message loop would before
        // dispatch, and Settle then lets whatever the key queued run before the log is read.
        MSG msg{};
        msg.hwnd = dlg.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        const BOOL swallowed = dlg.PreTranslateMessage(&msg);
        Settle();
        return swallowed != FALSE;
    }
    // Three periods of the position thread, each until every thread the
    // step woke sleeps again: the position thread has then looked at the
    // slider and posted what it showed.
    void PassPositionPeriods() {
        for (int i = 0; i < 3; ++i) {
            // At least one thread must be asleep on the fake clock, and none due yet, so that the
            // advance below is what wakes the position thread.
            ASSERT_TRUE(clock->WaitForSleepers(1));
            ASSERT_EQ(clock->DueSleepers(), 0);
            const int asleep = clock->PendingSleepers();
            clock->Advance(kPositionPeriodMs);
            // A real-time bound of 60 seconds: if a woken thread never sleeps again, the loop ends
            // and the assertion after it fails instead of hanging the test.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (clock->PendingSleepers() < asleep && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_GE(clock->PendingSleepers(), asleep);
            // The slider update the position thread posted only reaches the slider once the
            // window's queue is pumped.
            Pump();
        }
    }
    void Pause() {
        // While playing, the play button toggles to pause (see the hidden pause button test); the
        // log is cleared so later checks see only what follows the pause.
        Post(UM_PLAYBAR_PLAY);
        fake->ClearLog();
    }
};

TEST_F(Playback, OpeningWhileIdleOpensThePairAndPlays) {
    const auto data = MakeRecording("first.dvr", ".inx");
    OpenFile(data);
    // "zPlayMSG 1 0" is play with the audio channel global at 0; the resume in the step test sends
    // "zPlayMSG 1 1" once that global is 1.
    EXPECT_EQ(Calls(), (Lines{OpenLine(data, ".inx"), "zPlayMSG 1 0"}));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    EXPECT_EQ(Status(), L"Playing");
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Marlowin - " + data.wstring());
    EXPECT_TRUE(dlg.IsPlaying());
}

TEST_F(Playback, OpeningWhilePlayingStopsClosesThenOpens) {
    StartPlaying();
    const auto second = MakeRecording("second.dvr", ".inx");
    OpenFile(second);
    // The chain runs in order: stop (8), close (0), the new open, then play; each step waits for
    // the previous one's result.
    EXPECT_EQ(Calls(),
              (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0", OpenLine(second, ".inx"), "zPlayMSG 1 0"}));
    // Lost() counts commands the scripted library dropped because its slot was still busy; zero
    // means no step overran the one before it.
    EXPECT_EQ(fake->Lost(), 0);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
}

TEST_F(Playback, ARefusedStopStillClosesWhenTheUserAskedForIt) {
    StartPlaying();
    // The stop answers with a refusal, yet because the user asked for the open, the close and open
    // still follow.
    fake->Script(PLAY_CMD_STOP, MSG_STOP_REFUSED);
    const auto second = MakeRecording("second.dvr", ".inx");
    OpenFile(second);
    EXPECT_EQ(Calls(),
              (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0", OpenLine(second, ".inx"), "zPlayMSG 1 0"}));
}

TEST_F(Playback, ACancelledFileDialogLeavesTheNextStopAStop) {
    StartPlaying();
    SetFileDialogHook([](const FileDialogRequest&) {
        FileDialogAnswer answer;
        answer.action = FileDialogAnswer::Cancel;
        return answer;
    });
    Command(IDC_MAIN_OPEN_FILE);
    EXPECT_TRUE(Calls().empty());
    // A cancelled dialog must not leave the user-stop flag set, or the next plain stop would be
    // taken as a request to close.
    EXPECT_FALSE(g_bUserStop);
    Post(UM_PLAYBAR_STOP);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0"}));
    // A plain stop leaves the recording opened, not closed: only the stop is sent and the state
    // falls back to PLAY_OPENED.
    EXPECT_EQ(dlg.GetPlayState(), PLAY_OPENED);
    EXPECT_EQ(Status(), L"Opened");
    EXPECT_FALSE(dlg.IsPlaying());
}

TEST_F(Playback, TheFileDialogOffersBothCasesOfTheExtension) {
    std::vector<FileFilter> filters;
    SetFileDialogHook([&](const FileDialogRequest& request) {
        filters = request.filters;
        FileDialogAnswer answer;
        answer.action = FileDialogAnswer::Cancel;
        return answer;
    });
    Command(IDC_MAIN_OPEN_FILE);
    // Two filters are offered; the first lists the extension in lower and upper case.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].patterns, L"*.dvr;*.DVR");
}

TEST_F(Playback, RecordingNamesAreChecked) {
    struct Case {
        std::string name;
        std::string index;
        // No extension, a mixed-case extension and a missing index are each refused with their own
        // box and no library call; an all-upper or all-lower pair opens.
        std::wstring box;  // empty: it opens
    } cases[] = {
        {"noextension", ".inx", L"error1"}, {"mixed.Dvr", ".inx", L"error2"},
        {"missing.dvr", "", L"Error3"},     {"upper.DVR", ".INX", L""},
        {"lower.dvr", ".inx", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = MakeRecording(c.name, c.index);
        fake->ClearLog();
        const size_t boxesBefore = Boxes().size();
        dlg.OpenRecording(data.wstring().c_str());
        Settle();
        if (c.box.empty()) {
            EXPECT_EQ(Calls(), (Lines{OpenLine(data, c.index), "zPlayMSG 1 0"}));
            // Closing after each good open puts the window back to idle, so the next case starts
            // from the same state and its log holds only its own open and play.
            Command(IDM_CLOSE);
        } else {
            ASSERT_EQ(Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(Boxes().back(), c.box);
            EXPECT_TRUE(Calls().empty());
        }
    }
}

TEST_F(Playback, AFailedOpenChangesNothing) {
    fake->openResult = false;
    OpenFile(MakeRecording("bad.dvr", ".inx"));
    // Only the open is logged: no play follows a failed open, and the state stays idle.
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_IDLE);
}

TEST_F(Playback, TheEndOfPlaybackStopsAndWithAutoReplayPlaysAgain) {
    // The auto-replay setting is a global, so it is set back to 0 at the end for the tests that
    // follow.
    g_nAutoReplay = 1;
    StartPlaying();
    fake->Fire(MSG_PLAY_END);
    Settle();
    // At the end the window stops, and with auto-replay on, the stop's result starts play again.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 1 0"}));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    g_nAutoReplay = 0;
}

TEST_F(Playback, AUserCloseWinsOverAPendingAutoReplay) {
    g_nAutoReplay = 1;
    StartPlaying();
    // A script of -1 holds the stop's answer back until Answer is called, so the stop stays
    // pending.
    fake->Script(PLAY_CMD_STOP, -1);  // the end's stop is still running...
    fake->Fire(MSG_PLAY_END);
    Settle();
    Command(IDM_CLOSE);  // ...when the user closes: this stop is lost in the slot
    ASSERT_TRUE(fake->Answer(MSG_STOP_DONE));
    Settle();
    // The user's stop goes out while the end's stop is pending and is lost, yet when the pending
    // stop's result arrives the user's close wins: a close follows instead of the replay's play.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 8 0", "zPlayMSG 0 0"}));
    EXPECT_EQ(fake->Lost(), 1);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_IDLE);
    g_nAutoReplay = 0;
}

TEST_F(Playback, CloseStopsThenClosesAndResetsTheWindow) {
    StartPlaying();
    Command(IDM_CLOSE);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0"}));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_IDLE);
    // Both the dialog's state and the play bar's own copy must return to idle, or the bar's
    // buttons would act on a closed recording.
    EXPECT_EQ(dlg.m_playBar.m_nPlayState.load(), PLAY_IDLE);
    EXPECT_EQ(Status(), L"Ready");
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Marlowin");
}

TEST_F(Playback, AFailedCloseSaysSoAndOpensNothing) {
    StartPlaying();
    fake->Script(PLAY_CMD_CLOSE, MSG_CLOSE_FAILED);
    OpenFile(MakeRecording("second.dvr", ".inx"));
    // The close fails, so the chain stops there: no open or play follows, and the status shows the
    // failure.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0"}));
    EXPECT_EQ(Status(), L"close fail..");
}

TEST_F(Playback, SearchingTheDiskWhilePlayingWaitsForTheClose) {
    StartPlaying();
    Command(IDC_MAIN_SEARCH_HDD);
    // The disk search opens source type 1 with no paths ("- -"), and only after the close's
    // result.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0", "zOpen 1 - -"}));
    EXPECT_EQ(fake->Lost(), 0);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_OPENED);
    EXPECT_EQ(Status(), L"searching local hdd.");
    // The status stays on the search text until the library reports the disk source as opened.
    fake->FireSource(OPENED_DISK, SOURCE_OPENED);
    Settle();
    EXPECT_EQ(Status(), L"Opened");
}

TEST_F(Playback, CardResultsAreShownAndARemovedCardCloses) {
    Command(IDM_SEARCH_SD);
    // The card search is source type 2; its failure and removal arrive later as source events.
    EXPECT_EQ(Calls(), (Lines{"zOpen 2 - -"}));
    fake->FireSource(OPENED_CARD, SOURCE_OPEN_FAILED);
    Settle();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), L"open sd fail!");
    fake->ClearLog();
    fake->FireSource(OPENED_CARD, SOURCE_REMOVED);
    Settle();
    EXPECT_EQ(Boxes().back(), L"sd is removed!");
    // A removed card stops and closes the source, as a user close would.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 0", "zPlayMSG 0 0"}));
}

TEST_F(Playback, PauseResumeAndStepsFollowTheResults) {
    StartPlaying();
    Post(UM_PLAYBAR_PLAY);
    // Pause is command 2; steps forward and backward are commands 3 and 4 and leave the state
    // paused.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 2 0"}));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PAUSED);
    EXPECT_EQ(Status(), L"Pause");
    struct Step {
        UINT message;
        std::string call;
        std::wstring status;
    } steps[] = {{UM_PLAYBAR_STEP_FORWARD, "zPlayMSG 3 0", L"Step Forward"},
                 {UM_PLAYBAR_STEP_BACKWARD, "zPlayMSG 4 0", L"Step Reverse"}};
    for (const Step& step : steps) {
        fake->ClearLog();
        Post(step.message);
        EXPECT_EQ(Calls(), (Lines{step.call}));
        EXPECT_EQ(Status(), step.status);
        EXPECT_EQ(dlg.GetPlayState(), PLAY_PAUSED);
    }
    fake->ClearLog();
    // Global like auto-replay: play carries it as its second argument, and it is reset to 0
    // afterwards.
    g_nAudioChannel = 1;
    Post(UM_PLAYBAR_PLAY);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 1 1"}));
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    g_nAudioChannel = 0;
}

TEST_F(Playback, TransportDoesNothingWhileIdleOrRefused) {
    // While idle none of play, fast forward or snapshot reaches the library.
    Post(UM_PLAYBAR_PLAY);
    Post(UM_PLAYBAR_FAST_FORWARD);
    Post(UM_PLAYBAR_SNAPSHOT);
    EXPECT_TRUE(Calls().empty());
    // With the opened source set to the network type, a stop sends nothing either.
    fake->openedType = OPENED_NETWORK;
    Post(UM_PLAYBAR_STOP);
    EXPECT_TRUE(Calls().empty());
}

// The hidden pause button's message: pausing is the play button's, so it
// sends nothing even while playing, where a pause would act.
TEST_F(Playback, TheHiddenPauseButtonsMessageSendsNothing) {
    StartPlaying();
    // The state stays playing, which shows the message did not pause by some other route.
    Post(UM_PLAYBAR_PAUSE);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
    Post(UM_PLAYBAR_PLAY);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 2 0"})) << "the play button pauses";
}

TEST_F(Playback, FastLevelsCycleAndShowTheSpeedOnlyWhenConfirmed) {
    StartPlaying();
    // Each press sends level press % 7 + 1, so presses 0 to 7 send 1 to 7 and then 1 again; the
    // status shows 1 << level, for example level 3 as "FF X8".
    for (int press = 0; press < 8; ++press) {
        fake->ClearLog();
        Post(UM_PLAYBAR_FAST_FORWARD);
        const int level = press % 7 + 1;
        EXPECT_EQ(Calls(), (Lines{"zPlayMSG 5 " + std::to_string(level)}));
        EXPECT_EQ(Status(), L"FF X" + std::to_wstring(1 << level));
    }
    EXPECT_EQ(dlg.GetPlayState(), PLAY_FAST);
    fake->ClearLog();
    // The refused fast backward leaves the status on the last confirmed speed, "FF X2" from the
    // eighth press at level 1.
    fake->Script(PLAY_CMD_FAST_BACKWARD, MSG_FAST_BACKWARD_REFUSED);
    Post(UM_PLAYBAR_FAST_BACKWARD);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 6 1"}));
    EXPECT_EQ(Status(), L"FF X2");
    Post(UM_PLAYBAR_FAST_BACKWARD);
    EXPECT_EQ(Status(), L"FB X4");
    // The second fast backward shows "FB X4", and the forward level has been cleared to 0.
    EXPECT_EQ(g_nFastForwardLevel.load(), 0);
}

// Fills a time index of 201 entries keyed 1 to 201: entry i has time 1700000000 + i - 1 and
// position 0x100000000 + 1000 * (i - 1), so entry 101 lies at +100000 and entry 201 at +200000.
class Seeking : public Playback {
protected:
    void SetUp() override {
        Playback::SetUp();
        // The seek flag is checked here; the telemetry thread would take it.
        dlg.StopTelemetry();
        fake->timeIndex.header = InxHd{0x1738BABE, 1, 201, 0};
        for (uint32_t i = 1; i <= 201; ++i)
            fake->timeIndex.units[i] =
                InxUnit{1700000000u + i - 1, 0, 0x100000000ull + 1000u * (i - 1)};
    }
    // Sets the slider first, then posts the release with the slider's control id and the percent.
    void Release(int percent, WPARAM id = IDC_MAIN_SEEK) {
        dlg.m_sliderSeek.SetPos(percent);
        Post(UM_SLIDER_RELEASED, id, percent);
    }
    // The newest command must be a seek; its 64-bit position is put back together from hi as the
    // upper 32 bits and lo as the lower.
    uint64_t LastSeek() {
        const auto commands = fake->Commands();
        const FakePlayCommand& seek = commands.back();
        EXPECT_EQ(seek.cmd, PLAY_CMD_SEEK);
        return (uint64_t(uint32_t(seek.hi)) << 32) | seek.lo;
    }
};

TEST_F(Seeking, ReleasingTheSliderSeeksToItsIndexEntry) {
    StartPlaying();
    const struct {
        int percent;
        uint64_t position;
    } cases[] = {
        {0, 0x100000000ull}, {50, 0x100000000ull + 100000}, {100, 0x100000000ull + 200000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        fake->ClearLog();
        Release(c.percent);
        EXPECT_EQ(Calls(), (Lines{"zPlayMSG 7 0"}));
        EXPECT_EQ(LastSeek(), c.position);
        EXPECT_TRUE(g_bPositionJumped);
    }
}

// What the old place reported is forgotten when the seek goes out, so the
// new place's first report (the library's next data call) is kept.
TEST_F(Seeking, TheOldPlacesTelemetryIsForgottenWhenTheSeekGoesOut) {
    StartPlaying();
    // A report from the place before the seek fills the latest telemetry with its time and vehicle
    // id.
    OnPlayerData(1700000005, "BUS-7", nullptr, nullptr, 24.0f, 50.0f, 20, nullptr, 0, nullptr, 0, 0,
                 0, 0, 0, 0);
    Release(50);
    EXPECT_EQ(LastSeek(), 0x100000000ull + 100000);
    const TelemetryRecord r = g_LatestTelemetry.Snapshot();
    // Zero time and an empty vehicle id show the release cleared the record; a merge with any
    // later time is then accepted.
    EXPECT_EQ(r.time, 0u);
    EXPECT_EQ(r.vehicleId[0], '\0');
    TelemetryInput next;
    next.time = 1700000100;
    EXPECT_TRUE(g_LatestTelemetry.Merge(next)) << "the new place's first report";
    EXPECT_EQ(g_LatestTelemetry.Time(), 1700000100u);
    // The telemetry is a global, so it is reset for the tests that follow.
    g_LatestTelemetry.Reset();
}

TEST_F(Seeking, ASeekWhilePausedPlaysFirstAndSeeksOnThePlayResult) {
    StartPlaying();
    Pause();
    Release(50);
    // A paused seek is kept pending: play goes out first and the seek is sent on play's result,
    // which then clears the pending seek.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 1 0", "zPlayMSG 7 0"}));
    EXPECT_EQ(LastSeek(), 0x100000000ull + 100000);
    EXPECT_FALSE(g_PendingSeek.valid);
    EXPECT_EQ(dlg.GetPlayState(), PLAY_PLAYING);
}

TEST_F(Seeking, AFailedSeekSaysSoAndIsNotSentAgain) {
    StartPlaying();
    Pause();
    fake->Script(PLAY_CMD_SEEK, MSG_SEEK_FAILED);
    Release(50);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 1 0", "zPlayMSG 7 0"}));
    EXPECT_EQ(Status(), L"The position could not be reached.");
    EXPECT_FALSE(g_PendingSeek.valid);
    // Pausing and playing again sends only play, so the failed seek was dropped and is not
    // retried.
    Pause();
    Post(UM_PLAYBAR_PLAY);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 1 0"}));
}

TEST_F(Seeking, FewEntriesStepBetweenThemAndAGapWithoutStepEnds) {
    StartPlaying();
    // Eleven entries make ten gaps, so 55 % falls half way between entries 6 and 7.
    fake->timeIndex.header = InxHd{0x1738BABE, 1, 11, 0};
    struct Case {
        uint64_t second;
        uint64_t expected;
    } cases[] = {
        // 55 % of 10 entries: half way from entry 6 to 7 (1500), in steps of a
        // tenth of the gap, ending below the point.
        {2000, 1400},
        {1000, 1000},  // no gap: the entry itself
        {500, 1000},   // the next entry lies before: the entry itself
    };
    for (const Case& c : cases) {
        // Entry 6 is set again on each pass together with entry 7, so each case starts from
        // position 1000.
        fake->timeIndex.units[6] = InxUnit{0, 0, 1000};
        fake->timeIndex.units[7] = InxUnit{0, 0, c.second};
        fake->ClearLog();
        Release(55);
        EXPECT_EQ(LastSeek(), c.expected);
    }
}

TEST_F(Seeking, AWrongSliderOrAMissingIndexSeeksNothing) {
    StartPlaying();
    Release(50, IDC_PLAYBAR_VOLUME);
    // A release from the volume slider's id is not a seek.
    EXPECT_TRUE(Calls().empty());
    fake->timeIndex.header.reset();
    Release(50);
    EXPECT_TRUE(Calls().empty());
    // With no index header nothing is seeked and the slider goes back to 0.
    EXPECT_EQ(dlg.m_sliderSeek.GetPos(), 0);
}

TEST_F(Seeking, TheFindDialogsPositionSeeksWithinTheSource) {
    StartPlaying();
    fake->totalLength = 5000;
    dlg.SendMessage(UM_SEEK_TO_POSITION, 0, LPARAM(L"4000"));
    dlg.SendMessage(UM_SEEK_TO_POSITION, 0, LPARAM(L"5000"));
    dlg.SendMessage(UM_SEEK_TO_POSITION, 0, LPARAM(L"-1"));
    Settle();
    // Only 4000 is sent: 5000, equal to the total length of 5000, and -1 are both refused.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 7 0"}));
    EXPECT_EQ(LastSeek(), 4000u);
}

TEST_F(Playback, KeysActByThePlayState) {
    Key(VK_SPACE);  // left to the dialog
    // The left key is swallowed while idle but sends nothing.
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_TRUE(Calls().empty());
    StartPlaying();
    struct Case {
        UINT key;
        bool swallowed;
        Lines calls;
    } playing[] = {
        {'3', true, {"zSetFullScreen 3"}},
        {0x62 /* numpad 2 */, true, {"zSetFullScreen 2"}},
        {0x6B /* numpad + */, true, {"zPlayMSG 11 2"}},
        {0x6D /* numpad - */, true, {"zPlayMSG 11 1"}},
        {0x6E /* numpad . */, true, {"zSetAudioType 1"}},
        {VK_RETURN, true, {}},
    };
    for (const Case& c : playing) {
        SCOPED_TRACE(c.key);
        fake->ClearLog();
        EXPECT_EQ(Key(c.key), c.swallowed);
        EXPECT_EQ(Calls(), c.calls);
    }
    g_nAudioChannel = 0;
    // With pane 3 already full screen, its key again sends full screen 0, back to the split view.
    fake->fullScreenIdx = 3;
    fake->ClearLog();
    Key('3');
    EXPECT_EQ(Calls(), (Lines{"zSetFullScreen 0"}));
    fake->ClearLog();
    // While playing, the right key is a first fast forward at level 1.
    Key(VK_RIGHT);
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 5 1"}));
    Command(IDM_CLOSE);
    Pump();
}

TEST_F(Playback, KeysWhilePausedStepAndJumpsAreRefused) {
    StartPlaying();
    Pause();
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_TRUE(Key(VK_RIGHT));
    // Paused, the arrows step (4 back, 3 forward); numpad minus is swallowed but sends nothing,
    // where while playing it sent "zPlayMSG 11 1".
    EXPECT_TRUE(Key(0x6D));
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 4 0", "zPlayMSG 3 0"}));
}

TEST_F(Playback, ASnapshotCapturesTheVideoRectangleIntoThePictureFolder) {
    StartPlaying();
    Pause();
    // Set last: settling moves the fake clock on for as long as the player
    // takes, which a loaded machine makes seconds.
    clock->SetUnixTime(1700000000);
    Post(UM_PLAYBAR_SNAPSHOT);
    const auto commands = fake->Commands();
    ASSERT_EQ(commands.size(), 1u);
    const FakePlayCommand& capture = commands[0];
    EXPECT_EQ(capture.cmd, PLAY_CMD_CAPTURE);
    const CRect video = Video();
    EXPECT_TRUE(EqualRect(&capture.rect, &video));
    // The capture gets the video pane's rectangle and the address of the shared snapshot rectangle
    // as its argument.
    EXPECT_EQ(capture.a, reinterpret_cast<intptr_t>(g_pSnapshotRect.get()));
    EXPECT_EQ(capture.lo, 0u);
    time_t t = 1700000000;
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    // The expected name is the vehicle id, then the local date and time of the clock as
    // YYYYMMDD_HHMM_SS, with a .jpg extension.
    std::snprintf(name, sizeof name, "CAR-7_%04d%02d%02d_%02d%02d_%02d.jpg", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    EXPECT_EQ(capture.text, (folder / name).string());
    EXPECT_EQ(Boxes().back(), L"Picture saved to " + Utf8ToWideString(capture.text))
        << "the text, then where the picture went";
    // With no vehicle id known the name starts with "unknow_", and the scripted failure shows its
    // own box.
    fake->carIdKnown = false;
    fake->Script(PLAY_CMD_CAPTURE, MSG_CAPTURE_FAILED);
    Post(UM_PLAYBAR_SNAPSHOT);
    EXPECT_NE(fake->Commands().back().text.find("/unknow_"), std::string::npos);
    EXPECT_EQ(Boxes().back(), L"Capture picture fail!");
}

TEST_F(Playback, ASecondSnapshotWaitsForTheFirstResult) {
    StartPlaying();
    Pause();
    fake->Script(PLAY_CMD_CAPTURE, -1);
    Post(UM_PLAYBAR_SNAPSHOT);
    Post(UM_PLAYBAR_SNAPSHOT);
    // The first capture's answer is held, so the second press sends nothing while the first is
    // still waiting.
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 9 " + std::to_string(intptr_t(g_pSnapshotRect.get()))}));
    ASSERT_TRUE(fake->Answer(MSG_CAPTURE_DONE));
    Settle();
    fake->ClearLog();
    Post(UM_PLAYBAR_SNAPSHOT);
    // Once the first result has arrived, a new press sends exactly one capture again.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Playback, SplitCyclesThroughTheGroups) {
    struct Case {
        int screens;
        Lines modes;
    } cases[] = {{16,
                  {"zSetDivStatus 1", "zSetDivStatus 2", "zSetDivStatus 3", "zSetDivStatus 4",
                   "zSetDivStatus 7"}},
                 {12, {"zSetDivStatus 1", "zSetDivStatus 2", "zSetDivStatus 3", "zSetDivStatus 6"}},
                 {8, {"zSetDivStatus 1", "zSetDivStatus 2", "zSetDivStatus 5"}}};
    for (const Case& c : cases) {
        fake->screenNum = c.screens;
        // The split group is a global, reset so each case starts its cycle from the beginning.
        g_nSplitGroup = 0;
        fake->ClearLog();
        for (size_t i = 0; i < c.modes.size(); ++i)
            Post(UM_PLAYBAR_SPLIT);
        EXPECT_EQ(Calls(), c.modes);
    }
    fake->fullScreenIdx = 2;
    fake->ClearLog();
    Post(UM_PLAYBAR_SPLIT);
    // With a pane full screen, a split press sends the split mode and then leaves full screen.
    EXPECT_EQ(Calls(), (Lines{"zSetDivStatus 5", "zSetFullScreen 0"}));
}

TEST_F(Playback, TheVolumeSliderSetsAndShowsThePlayersVolume) {
    Post(UM_VOLUME_CHANGED, IDC_PLAYBAR_VOLUME, 40);
    Post(UM_VOLUME_CHANGED, IDC_MAIN_SEEK, 70);
    // Only the play bar's volume id sets the volume; the same message from the seek slider's id is
    // ignored.
    EXPECT_EQ(Calls(), (Lines{"zSetVoiceVolume 40"}));
    EXPECT_EQ(dlg.m_playBar.m_sliderVolume.GetPos(), 40);
}

TEST_F(Playback, TheIndexErrorsAreShown) {
    fake->FireError(ERR_INDEX_OPEN_FAILED);
    fake->FireError(ERR_INDEX_UNREADABLE);
    fake->FireError(ERR_SEEK_TYPE);
    Settle();
    // Three errors give only two boxes; the second names the damaged index.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1], L"Index file damage");
}

TEST_F(Playback, ThePositionThreadMovesTheSliderUnlessItIsHeld) {
    fake->position = 50;
    fake->totalLength = 200;
    PassPositionPeriods();
    // Position 50 of length 200 shows 25 %; later 150 of 200 shows 75 %.
    EXPECT_EQ(dlg.m_sliderSeek.GetPos(), 25);
    g_bSliderDragging = true;
    fake->position = 150;
    PassPositionPeriods();
    // While dragging, the position thread leaves the slider where the user holds it, though the
    // player has moved to 150.
    EXPECT_EQ(dlg.m_sliderSeek.GetPos(), 25);
    g_bSliderDragging = false;
    PassPositionPeriods();
    EXPECT_EQ(dlg.m_sliderSeek.GetPos(), 75);
    g_bSliderDragging = false;
}

TEST_F(Playback, ThePlayerGetsTheVideoPaneAndTheDataAndExportCallbacks) {
    // The player was handed the video pane's window and callbacks for data and for export.
    EXPECT_EQ(fake->window, dlg.m_stVideo.GetSafeHwnd());
    EXPECT_FALSE(fake->dataCallbackNull);
    EXPECT_FALSE(fake->extractCallbackNull);
}

TEST_F(Playback, ClosingStopsTheExportAndPlaybackThenReleasesThePlayer) {
    StartPlaying();
    dlg.SetExportStopper([] { Call_zStopExtract(); });
    Close();
    // Closing runs in order: the export is stopped, then playback ("zPlayMSG 8 1"), and the player
    // released last; the position thread is then gone and its run flag cleared.
    EXPECT_EQ(Calls(), (Lines{"zStopExtract", "zPlayMSG 8 1", "zRelease"}));
    EXPECT_EQ(g_hPositionThread, nullptr);
    EXPECT_FALSE(g_bPositionThreadRun);
}

TEST_F(Playback, ClosingDoesNotWaitForeverForALostStop) {
    StartPlaying();
    // The stop is never answered; with the clock running, the close's wait gives up and the player
    // is still released.
    fake->Script(PLAY_CMD_STOP, -1);
    CloseWithClockRunning();
    EXPECT_EQ(Calls(), (Lines{"zPlayMSG 8 1", "zRelease"}));
}

}  // namespace
}  // namespace maintest

namespace maintest {
namespace {

// Starts from the plain window fixture, so the dialog is created by the test itself through
// DoModal.
class StartUp : public MainWindowFixture {};

TEST_F(StartUp, AMissingPlayerLibraryEndsTheWindowWithItsMessage) {
    dlg.SetLibraryFiles(L"NoSuchPlayer.dll", L"FakeOskulo.dll");
    g_nMapOff = 0;
    // Without this, a failed connection check would be retried for good and DoModal would not
    // return.
    dlg.m_mapPane.SetConnectionCheck([] { return false; });  // would retry for good
    dlg.DoModal();
    EXPECT_EQ(Boxes(),
              (std::vector<std::wstring>{L"InitTrevaneLib Fail, Please check and try again !"}));
    EXPECT_EQ(g_hPositionThread, nullptr);
    EXPECT_FALSE(dlg.m_mapPane.ConnectionTestsRunning()) << "nothing starts after the failure";
    // The dialog ends before anything else starts: one box, no position thread, no connection
    // tests, and no window left.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

}  // namespace
}  // namespace maintest
