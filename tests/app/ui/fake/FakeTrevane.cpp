// The exports of the scripted player library, each served by the one
// FakeTrevaneLibrary.
#include <cstring>

#include "tests/app/ui/fake/FakeTrevaneLibrary.h"

namespace {

// Never destroyed: a thread left to run out at the end of a test may still
// touch it while the process exits.
FakeTrevaneLibrary& g_fake = *new FakeTrevaneLibrary;

// Builds the log line for a call that takes one integer. For example, Line("zSetFullScreen", 3)
// gives "zSetFullScreen 3", which is the form Count matches against.
std::string Line(const char* name, long long a) {
    return std::string(name) + " " + std::to_string(a);
}

// Joins the split position the exports pass into one 64-bit value: hi's 32-bit pattern fills the
// upper half and lo the lower. For example, lo 5 with hi 1 gives 4294967301, and hi -1 sets all 32
// upper bits. This matches FakePlayCommand::Position.
uint64_t PositionOf(unsigned lo, int hi) {
    return uint64_t(uint32_t(hi)) << 32 | lo;
}

template <typename Index, typename Header>
bool ReadHeader(const Index& index, Header* header) {
    // The copy runs inside ReadIndex, so a read from another thread can be held by HoldIndexReads.
    // An index with no header fails the read and leaves *header untouched.
    return g_fake.ReadIndex([&] {
        if (!index.header)
            return false;
        *header = *index.header;
        return true;
    });
}

template <typename Index, typename Unit>
bool ReadUnit(const Index& index, int entry, Unit* unit) {
    // Range checks on entry are left to the index's own Read; going through ReadIndex lets held
    // reads catch unit walks too.
    return g_fake.ReadIndex([&] { return index.Read(entry, unit); });
}

}  // namespace

// Hands out the one instance as its interface, so tests reach it only through virtual calls.
FakeTrevane* FakeTrevaneInstance() {
    return &g_fake;
}

// The reserved callback is dropped. Init stops any earlier thread before starting a new one.
bool zInit(HWND window, zMsgCallback msg, zDataCallback data, zSourceCallback source,
           zReservedCallback, zExtractCallback extract, zErrorCallback error) {
    return g_fake.Init(window, msg, data, source, extract, error);
}
bool zRelease() {
    g_fake.Record("zRelease");
    g_fake.Release();
    return true;
}
int TrevaneInfo(char*, char*, char*) {
    return 0;
}
bool zOpen(int type, const char* dataPath, const char* indexPath, int, int) {
    // A null path is logged as "-", so a call with no paths reads "zOpen 1 - -".
    g_fake.Record("zOpen " + std::to_string(type) + " " + (dataPath ? dataPath : "-") + " " +
                  (indexPath ? indexPath : "-"));
    return g_fake.openResult;
}
bool zOpenRx(const char*, const char*, int, int, int, int) {
    return false;
}
bool zOpenEx(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
             int, int) {
    return false;
}
bool zDownload(int, int, int, int) {
    return false;
}
void zStopDownload() {}
bool zPlayMSG(int cmd, intptr_t a, unsigned lo, int hi, const char* text) {
    // The command is logged and true is returned even when the busy slot loses it.
    return g_fake.PlayMsg(cmd, a, lo, hi, text);
}
int zTellOpenedType() {
    return g_fake.openedType;
}
int zTellStatusType() {
    return 0;
}
int zTellGopVersion() {
    return g_fake.gopVersion;
}
int zTellScreenNum() {
    return g_fake.screenNum;
}
int zTellSampleRate() {
    return g_fake.sampleRate;
}
int zTellSampleBits() {
    return g_fake.sampleBits;
}
int zTellFullScreenIdx() {
    return g_fake.fullScreenIdx;
}
int zTellDivStatus() {
    return g_fake.divStatus;
}
int zTellBegTime() {
    return g_fake.begTime;
}
int zTellEndTime() {
    return g_fake.endTime;
}
long long zTellp() {
    // The value passes through QueryPosition, where HoldPositionQueries can hold a query from
    // another thread.
    return g_fake.QueryPosition(g_fake.position);
}
long long zTellTotalLen() {
    return g_fake.QueryPosition(g_fake.totalLength);
}
int zTellCarId(char* buffer) {
    // Gives -1 and leaves the buffer untouched when no id is known. Otherwise carId and its
    // terminator are copied, so the caller's buffer must fit them.
    if (!g_fake.carIdKnown)
        return -1;
    std::strcpy(buffer, g_fake.carId.c_str());
    return 0;
}
bool zSetFullScreen(int channel) {
    g_fake.Record(Line("zSetFullScreen", channel));
    return true;
}
bool zSetDivStatus(int mode) {
    g_fake.Record(Line("zSetDivStatus", mode));
    return true;
}
bool zDisplayOsd(bool on) {
    g_fake.Record(Line("zDisplayOsd", on ? 1 : 0));
    return true;
}
bool zSetAudioType(int track) {
    g_fake.Record(Line("zSetAudioType", track));
    return true;
}
bool zSetVoiceVolume(int volume) {
    g_fake.Record(Line("zSetVoiceVolume", volume));
    // Stored so that zTellVoiceVolume reads the value back.
    g_fake.voiceVolume = volume;
    return true;
}
bool zTellVoiceVolume(int* volume) {
    *volume = g_fake.voiceVolume;
    return true;
}
bool zOpenVoice() {
    return true;
}
bool zCloseVoice() {
    return true;
}
bool zSetRecord(const char*, bool) {
    return false;
}
bool zGetGPSData(int, int, int, int) {
    return false;
}
int zStartExtract(unsigned fromLo, int fromHi, unsigned toLo, int toHi) {
    // Only the name goes to the log; the two halves become full positions in ExtractRanges.
    g_fake.Record("zStartExtract");
    g_fake.RecordExtractRange(PositionOf(fromLo, fromHi), PositionOf(toLo, toHi));
    return g_fake.startExtractResult;
}
int zStopExtract() {
    g_fake.Record("zStopExtract");
    // The test's hook runs first, inside the call. EXTRACT_STOPPED is only queued for the fake's
    // thread, so it arrives after zStopExtract returns, or never if zInit has not started the
    // thread.
    if (g_fake.onStopExtract)
        g_fake.onStopExtract();
    if (g_fake.stopExtractAnswers)
        g_fake.FireExtract(EXTRACT_STOPPED);
    return 0;
}
bool zTellTimeInxHd(InxHd* header) {
    return ReadHeader(g_fake.timeIndex, header);
}
bool zTellTimeInxUnit(int index, InxUnit* unit) {
    return ReadUnit(g_fake.timeIndex, index, unit);
}
bool zTellEvtInxHd(InxHd* header) {
    return ReadHeader(g_fake.eventIndex, header);
}
bool zTellEvtInxUnit(int index, InxUnit* unit) {
    return ReadUnit(g_fake.eventIndex, index, unit);
}
bool zTellQuickInxHd(QuickInxHd* header) {
    return ReadHeader(g_fake.quickIndex, header);
}
bool zTellQuickInxUnit(int index, QuickInxUnit* unit) {
    return ReadUnit(g_fake.quickIndex, index, unit);
}
