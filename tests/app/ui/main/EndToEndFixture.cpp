/*
 * Drives the main window for end-to-end tests: the constructor registers the window class once per
 * process, resets the language texts, sets the program directory and hooks message boxes so their
 * texts are recorded, not shown. Pump and WaitFor dispatch queued messages through the window's
 * pre-translate tree and poll a condition every 10 ms. Screen checks go through VideoPixels, which
 * composes the screen and cuts out the video pane; the channel, label and strip checks sample that
 * pane by quarters. The hook and the box readers share `boxes_` under `boxLock_`.
 */
#include "EndToEndFixture.h"

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <thread>

#include "FileDialogAnswer.h"
#include "app/res/ResourceIds.h"
#include "app/shell/AppConfig.h"
#include "app/shell/LanguageTexts.h"
#include "app/ui/main/MainWindowRegistration.h"
#include "platform/backend/GtkDisplay.h"
#include "platform/base/Module.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowPixels.h"
#include "shared/TextConvert.h"

namespace maine2e {

namespace {

// The sample's channels 1-4, as the recording generator paints them.
constexpr Rgb kChannelColours[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
// Strict limit per colour component: a reference of 200 matches 161 to 239.
constexpr int kTolerance = 40;

// A label: white text in the bottom 20 rows of its pane, from the left.
constexpr int kLabelStrip = 20;
constexpr int kLabelWidth = 120;
constexpr int kWhiteLevel = 220;
// A quarter's strip holds 20 × 120 = 2400 pixels; at least 40 must be white.
constexpr int kLeastLabelPixels = 40;

// Reads 0xRRGGBB; every component must exceed 220.
bool White(uint32_t pixel) {
    return int((pixel >> 16) & 0xFF) > kWhiteLevel && int((pixel >> 8) & 0xFF) > kWhiteLevel &&
           int(pixel & 0xFF) > kWhiteLevel;
}

}  // namespace

// Compares the display's read of `area` with the window's own buffer, shifted by the window's
// top-left corner, counting exact RGB matches with the top byte masked. A 100×50 area with 4500
// matches gives 0.9.
double ShownShare(HWND window, const CRect& area) {
    GtkDisplay* display = GtkDisplay::Current();
    const std::vector<uint32_t> screen =
        display != nullptr ? display->ReadScreen(area) : std::vector<uint32_t>{};
    CRect w;
    ::GetWindowRect(window, &w);
    WindowPixels own(window);
    // An absent display leaves `screen` empty, so this size check returns 0 for it too.
    if (!own.Valid() || screen.size() != size_t(area.Width()) * size_t(area.Height()))
        return 0;
    size_t same = 0;
    for (int y = 0; y < area.Height(); ++y) {
        const uint32_t* row = own.Buffer().Row(area.top - w.top + y);
        for (int x = 0; x < area.Width(); ++x)
            same += (screen[size_t(y * area.Width() + x)] & 0xFFFFFF) ==
                            (row[area.left - w.left + x] & 0xFFFFFF)
                        ? 1
                        : 0;
    }
    return double(same) / double(screen.size());
}

EndToEnd::EndToEnd() {
    display_ = ChooseDisplayBackend();
    // The static's initializer runs once per process, so later fixtures skip the registration.
    static const bool registered = [] {
        RegisterMainWindow();
        return true;
    }();
    (void)registered;
    SetDefaultLanguageTexts();
    // As start-up sets it: the map pages and language files are found below it.
    std::wcsncpy(g_szProgramDir, Utf8ToWideString(ProgramDirectory()).c_str(), kConfigPathSize - 1);
    // Answering IDOK lets code that waits on a box go on as if OK were pressed.
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
        std::lock_guard<std::mutex> hold(boxLock_);
        boxes_.push_back(request.text);
        return IDOK;
    });
}

EndToEnd::~EndToEnd() {
    // WM_CLOSE runs the window's own close path; DestroyWindow follows only if the window outlived
    // it.
    if (dlg.GetSafeHwnd() != nullptr) {
        dlg.SendMessage(WM_CLOSE);
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
    }
    AfxSetMainWnd(nullptr);
    SetMessageBoxHook(nullptr);
}

void EndToEnd::OpenSample() {
    ShowMainWindow();
    // An ASSERT failing in ShowMainWindow returns only from that method, so this check keeps
    // PlaySample off a window that was never made.
    if (!HasFatalFailure())
        PlaySample();
}

void EndToEnd::ShowMainWindow() {
    ASSERT_TRUE(dlg.Create(IDD_MAIN));
    AfxSetMainWnd(&dlg);
    dlg.MoveWindow(20, 20, 1100, 760);
    dlg.ShowWindow(SW_SHOW);
    Pump();
}

void EndToEnd::PlaySample() {
    maintest::OpenThroughFileDialog(dlg, fs::path(DVR_SAMPLE).wstring());
    ASSERT_TRUE(WaitForStatus(L"Playing"));
}

void EndToEnd::Pump() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Lets the window's pre-translate handling take keys first, as the framework's message
        // loop does.
        if (!CWnd::WalkPreTranslateTree(dlg.GetSafeHwnd(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void EndToEnd::Click(CWnd& dialog, int id) {
    ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    Pump();
}

bool EndToEnd::WaitFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A condition met during the last sleep still counts after the deadline.
    Pump();
    return done();
}

void EndToEnd::Run(int ms) {
    // The condition never holds, so the window runs for the full `ms`.
    WaitFor([] { return false; }, ms);
}

bool EndToEnd::WaitForStatus(const wchar_t* status, int ms) {
    return WaitFor([&] { return dlg.m_stStatus.GetText() == status; }, ms);
}

bool EndToEnd::BoxShown(const wchar_t* text) {
    std::lock_guard<std::mutex> hold(boxLock_);
    for (const std::wstring& box : boxes_) {
        if (box == text)
            return true;
    }
    return false;
}

std::vector<std::wstring> EndToEnd::Boxes() {
    std::lock_guard<std::mutex> hold(boxLock_);
    return boxes_;
}

std::vector<uint32_t> EndToEnd::VideoPixels(CRect* video) {
    dlg.m_stVideo.GetWindowRect(video);
    // The buffer spans from the screen origin to the pane's bottom-right corner, so the pane sits
    // at its screen coordinates. A pane at (100,50)-(740,530) gives a 740×530 buffer and a 640×480
    // pane.
    std::vector<uint32_t> screen(size_t(video->right) * size_t(video->bottom));
    ComposeScreen(PixelBuffer{screen.data(), video->right, video->right, video->bottom},
                  RGB(0, 0, 0));
    std::vector<uint32_t> pane;
    for (int y = video->top; y < video->bottom; ++y)
        for (int x = video->left; x < video->right; ++x)
            pane.push_back(screen[size_t(y) * size_t(video->right) + size_t(x)]);
    return pane;
}

bool EndToEnd::Near(uint32_t pixel, Rgb c) {
    const int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
    return std::abs(r - c.r) < kTolerance && std::abs(g - c.g) < kTolerance &&
           std::abs(b - c.b) < kTolerance;
}

bool EndToEnd::FourChannelsShown() {
    CRect video;
    const std::vector<uint32_t> pane = VideoPixels(&video);
    const int w = video.Width(), h = video.Height();
    for (int i = 0; i < 4; ++i) {
        // Centre of quarter i: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right. For 640×480
        // and i = 3 this is x = 480, y = 360.
        const int x = (i % 2) * w / 2 + w / 4, y = (i / 2) * h / 2 + h / 4;
        if (!Near(pane[size_t(y) * size_t(w) + size_t(x)], kChannelColours[i]))
            return false;
    }
    return true;
}

bool EndToEnd::ChannelLabelsShown() {
    CRect video;
    const std::vector<uint32_t> pane = VideoPixels(&video);
    const int w = video.Width(), h = video.Height();
    for (int i = 0; i < 4; ++i) {
        // Bottom-left corner of quarter i: for i = 1, left = w/2 and bottom = h/2.
        const int left = (i % 2) * (w / 2), bottom = (i / 2 + 1) * (h / 2);
        int white = 0;
        for (int y = bottom - kLabelStrip; y < bottom; ++y) {
            for (int x = left; x < left + kLabelWidth; ++x)
                white += White(pane[size_t(y) * size_t(w) + size_t(x)]) ? 1 : 0;
        }
        if (white < kLeastLabelPixels)
            return false;
    }
    return true;
}

std::vector<uint32_t> EndToEnd::MovingStrip() {
    CRect video;
    const std::vector<uint32_t> pane = VideoPixels(&video);
    const int w = video.Width(), h = video.Height();
    std::vector<uint32_t> strip;
    // Top eighth of the rows over the left half: for 640×480, 60 rows of 320 pixels.
    for (int y = 0; y < h / 8; ++y)
        for (int x = 0; x < w / 2; ++x)
            strip.push_back(pane[size_t(y) * size_t(w) + size_t(x)]);
    return strip;
}

}  // namespace maine2e
