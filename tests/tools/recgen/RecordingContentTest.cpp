// What a generated recording carries besides the pictures: header fields,
// audio, telemetry, filler, gaps and damage.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <set>

#include "format/TelemetryLayout.h"
#include "format/ulaw/UlawTable.h"
#include "shared/ByteOrder.h"
#include "tests/tools/recgen/RecordingReader.h"
#include "tests/tools/recgen/TempDir.h"
#include "tools/recgen/AudioBlock.h"
#include "tools/recgen/RecordingWriter.h"

namespace {

using namespace recgen;

// Each test gets its own fixture, so its TempDir and the r.dvr and r.inx paths in it are fresh for
// every test.
class RecordingContent : public ::testing::Test {
protected:
    // Writes the plan and walks the pair back. A failed write is only an EXPECT, so the walk still
    // runs and the test's size assertions then report the failure.
    std::vector<WalkedGop> Write(const RecordingPlan& plan) {
        std::string error;
        EXPECT_TRUE(WriteRecording(plan, Dvr(), Inx(), &error)) << error;
        return WalkRecording(Dvr(), Inx());
    }
    std::string Dvr() const { return dir_.File("r.dvr"); }
    std::string Inx() const { return dir_.File("r.inx"); }

    TempDir dir_;
};

// The base plan every test starts from: one channel at 5 fps for three GOPs, so a version 3 or 4
// GOP holds 5 frames. Tests change single fields from here.
RecordingPlan Small(uint32_t version, AudioKind audio) {
    RecordingPlan s;
    s.version = version;
    s.audio = audio;
    s.channels = 1;
    s.fps = 5;
    s.gopCount = 3;
    return s;
}

TEST_F(RecordingContent, HeaderFieldsAndTimes) {
    RecordingPlan s = Small(4, AudioKind::kUlaw);
    // Twelve channels map to channel count code 4 and fill each GOP with 12 * 5 = 60 frames.
    s.channels = 12;
    s.startTime = 1234;
    const std::vector<WalkedGop> gops = Write(s);
    ASSERT_EQ(gops.size(), 3u);
    for (std::size_t g = 0; g < gops.size(); ++g) {
        // Each GOP is one second after the one before, so GOP g carries 1234 + g.
        EXPECT_EQ(gops[g].first.time, 1234 + g);
        EXPECT_EQ(gops[g].first.channelCountCode, 4u);
        EXPECT_EQ(gops[g].first.version, 4u);
        EXPECT_EQ(gops[g].frames.size(), 12u * 5);
    }
    const std::vector<IndexEntry> index = ReadIndex(Inx());
    // The index holds three GOP entries and the end mark, whose time 1237 is one past the last
    // GOP's 1236.
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[3].time, 1237u);
}

TEST_F(RecordingContent, ShuffledFramesAndResolutionChanges) {
    RecordingPlan s = Small(4, AudioKind::kUlaw);
    s.channels = 4;
    s.gopCount = 6;
    // Channel 0 takes code 2, and every channel past the list's end takes the last code, 6.
    // Channel 3 changes to 4 from GOP 2 on.
    s.resolutionCodes = {2, 6};
    s.resolutionChanges = {{.fromGop = 2, .channel = 3, .code = 4}};
    s.shuffledFrames = true;
    const std::vector<WalkedGop> gops = Write(s);
    ASSERT_EQ(gops.size(), 6u);
    std::set<uint32_t> lastChannels;
    for (std::size_t g = 0; g < gops.size(); ++g) {
        ASSERT_EQ(gops[g].frames.size(), 4u * 5);
        // Frame numbers count from 1 in each channel and GOP, whatever order the shuffle writes
        // them in.
        std::vector<uint32_t> next(4, 1);
        for (const WalkedFrame& f : gops[g].frames) {
            const uint32_t c = f.header.channel;
            ASSERT_LT(c, 4u);
            EXPECT_EQ(f.header.frameNumber, next[c]++) << "GOP " << g << " channel " << c;
            // The code each channel should carry, picked as ResolutionOf picks it.
            const uint32_t code = c == 0 ? 2 : (c == 3 && g >= 2 ? 4 : 6);
            EXPECT_EQ(f.header.resolutionCode, code) << "GOP " << g << " channel " << c;
            // After the increment, next[c] == 2 means this was the channel's frame 1, the only
            // frame that may be a key frame.
            EXPECT_EQ(f.header.frameType == 1, next[c] == 2)
                << "each channel starts with a key frame";
        }
        // The shuffle is seeded by the GOP number, so over six GOPs the last written frame should
        // not always belong to the same channel.
        lastChannels.insert(gops[g].frames.back().header.channel);
    }
    EXPECT_GT(lastChannels.size(), 1u) << "the last frame's channel varies";
}

TEST_F(RecordingContent, UlawTracksHoldOneSecondOfTone) {
    RecordingPlan s = Small(4, AudioKind::kUlaw);
    s.audioTracks = 2;
    const std::vector<WalkedGop> gops = Write(s);
    ASSERT_EQ(gops.size(), 3u);
    const std::vector<uint8_t>& a = gops[1].audio;
    // 8000 samples a second in 80-sample chunks make 100 chunks a track. Each chunk is 80 bytes
    // plus a 4-byte chunk header, so a track is 8400 bytes, besides the 48 bytes outside the
    // tracks.
    ASSERT_EQ(a.size(), 48u + 2 * 100 * 84);
    EXPECT_EQ(LoadU16(a.data() + ulaw_audio::kTrackCountAt), 2);
    // The chunk sizes field packs the chunk header size above the chunk size: 4 << 16 | 80.
    EXPECT_EQ(LoadU32(a.data() + ulaw_audio::kChunkSizesAt), (4u << 16) | 80u);
    const uint32_t offset = LoadU32(a.data() + ulaw_audio::kTrackDataOffsetAt);
    const uint32_t length = LoadU32(a.data() + ulaw_audio::kTrackLengthsAt + 4);
    ASSERT_EQ(length, 8400u);
    // Sample 5 of the second chunk of track 1 in GOP 1: tone 1 at index 8000 + 85.
    EXPECT_EQ(a[offset + length + 84 + 4 + 5], UlawEncode(ToneSample(1, 8085, 8000)));
    // GOP 1 starts one second in, at sample 8000. Past the 4-byte chunk header lies track 0's
    // first sample, where tone 0 is at phase 0.
    EXPECT_EQ(a[offset + 4], UlawEncode(ToneSample(0, 8000, 8000)));
    // The two tones differ at that sample, so the check above does tell track 1 from track 0.
    EXPECT_NE(UlawEncode(ToneSample(0, 8085, 8000)), UlawEncode(ToneSample(1, 8085, 8000)));
}

TEST_F(RecordingContent, PcmInterleavesATonePerChannel) {
    RecordingPlan s = Small(3, AudioKind::kPcm);
    s.audioChannelsCode = 2;  // stereo
    const std::vector<WalkedGop> gops = Write(s);
    ASSERT_EQ(gops.size(), 3u);
    const WalkedGop& g = gops[2];
    EXPECT_EQ(g.first.audioChannelsCode, 2u);
    EXPECT_EQ(g.first.sampleRateCode, 1u);
    // One second of 8000 samples, in two channels of 2 bytes each.
    ASSERT_EQ(g.audio.size(), 8000u * 2 * 2);
    // Sample frame 10 of GOP 2 lies 4 * 10 bytes in, at tone index 2 * 8000 + 10 = 16010. The
    // right channel follows 2 bytes later with tone 1.
    EXPECT_EQ(int16_t(LoadU16(g.audio.data() + 4 * 10)), ToneSample(0, 16010, 8000));
    EXPECT_EQ(int16_t(LoadU16(g.audio.data() + 4 * 10 + 2)), ToneSample(1, 16010, 8000));
}

TEST_F(RecordingContent, TelemetryByVersion) {
    for (uint32_t version : {0u, 1u, 4u}) {
        SCOPED_TRACE(version);
        // u-law needs version 4, so the older versions carry no audio.
        RecordingPlan s = Small(version, version == 4 ? AudioKind::kUlaw : AudioKind::kNone);
        s.vehicleId = "CAR-7";
        s.damage.invalidLogGops = {1};
        const std::vector<WalkedGop> gops = Write(s);
        ASSERT_EQ(gops.size(), 3u);
        if (version == 0) {
            // Version 0 GOPs never carry telemetry, whatever the plan says.
            EXPECT_TRUE(gops[0].telemetry.empty());
            continue;
        }
        const std::vector<uint8_t>& t = gops[0].telemetry;
        ASSERT_GE(t.size(), 8u);
        EXPECT_EQ(LoadU32(t.data()), telemetry::kLogTag | 0x9F);
        // Frames per channel is 16 for version 1 and the plan's fps, 5, for version 4.
        EXPECT_EQ(LoadU16(t.data() + 5), FramesPerChannel(s));
        EXPECT_EQ(std::memcmp(t.data() + 7, "CAR-7", 5), 0);
        // GOP 1 is listed in invalidLogGops, so its tag fails the mask, while GOP 2 keeps a valid
        // one.
        EXPECT_NE(LoadU32(gops[1].telemetry.data()) & telemetry::kLogTagMask, telemetry::kLogTag);
        EXPECT_EQ(LoadU32(gops[2].telemetry.data()) & telemetry::kLogTagMask, telemetry::kLogTag);
    }
}

TEST_F(RecordingContent, NoTelemetryAndNoAudio) {
    RecordingPlan s = Small(4, AudioKind::kNone);
    // With neither telemetry nor audio, both lengths in the first header must be 0.
    s.telemetry = false;
    const std::vector<WalkedGop> gops = Write(s);
    ASSERT_EQ(gops.size(), 3u);
    EXPECT_EQ(gops[0].first.audioLength, 0u);
    EXPECT_EQ(gops[0].first.logLength, 0u);
}

TEST_F(RecordingContent, FillerGapsAndDamage) {
    RecordingPlan s = Small(4, AudioKind::kUlaw);
    s.gopCount = 5;
    s.leadingFillerBytes = 1024;
    // A 5 GiB gap before GOP 3 pushes its offset past 32 bits.
    s.gapsBefore = {{3, 5ull << 30}};
    s.damage.badMagicGops = {1};
    s.damage.oversizedGops = {2};
    // The damage: GOP 1's magic is wrong, GOP 2 grows past a reader's buffer, GOP 4 gets no index
    // entry, and the last 100 bytes are cut off.
    s.damage.omittedIndexEntries = {4};
    s.damage.cutBytes = 100;
    std::string error;
    ASSERT_TRUE(WriteRecording(s, Dvr(), Inx(), &error)) << error;
    const std::vector<IndexEntry> index = ReadIndex(Inx());
    ASSERT_EQ(index.size(), 5u);  // four GOPs and the end mark
    // The leading filler moves GOP 0 to offset 1024.
    EXPECT_EQ(index[0].offset, 1024u);
    EXPECT_GT(index[3].offset, 5ull << 30);
    struct stat st {};
    ASSERT_EQ(stat(Dvr().c_str(), &st), 0);
    // The file ends 100 bytes short of where the end mark points.
    EXPECT_EQ(uint64_t(st.st_size), index[4].offset - 100);

    const std::vector<WalkedGop> gops = WalkRecording(Dvr(), Inx());
    // Only the first three GOPs are required, since the walk may stop at the damage.
    ASSERT_GE(gops.size(), 3u);
    EXPECT_EQ(gops[1].first.magic, kFrameMagic + 1);
    EXPECT_EQ(gops[2].first.gopLength, 12582912u + 512);
    // GOP 2 occupies exactly its grown length, and the gap follows it, so GOP 3 starts that length
    // plus 5 GiB later.
    EXPECT_EQ(index[3].offset - index[2].offset, (12582912u + 512) + (5ull << 30));
}

TEST_F(RecordingContent, RefusesInconsistentPlans) {
    struct Case {
        const char* why;
        RecordingPlan plan;
    };
    std::vector<Case> cases;
    // Each case starts from a valid plan and changes one thing, so a refusal can only come from
    // that change.
    auto add = [&cases](const char* why, auto change) {
        RecordingPlan s = Small(4, AudioKind::kUlaw);
        change(s);
        cases.push_back({why, s});
    };
    add("version 5", [](RecordingPlan& s) { s.version = 5; });
    add("3 channels", [](RecordingPlan& s) { s.channels = 3; });
    // Audio is turned off so that only the channel count can be refused.
    add("v0 with 8 channels", [](RecordingPlan& s) {
        s.version = 0;
        s.channels = 8;
        s.audio = AudioKind::kNone;
    });
    add("v2 with 12 channels", [](RecordingPlan& s) {
        s.version = 2;
        s.channels = 12;
        s.audio = AudioKind::kNone;
    });
    // The second code has no picture size. It is refused even though a single channel uses only
    // the last code.
    add("resolution without size", [](RecordingPlan& s) { s.resolutionCodes = {6, 0}; });
    add("no resolution", [](RecordingPlan& s) { s.resolutionCodes.clear(); });
    add("changed to a resolution without size",
        [](RecordingPlan& s) { s.resolutionChanges = {{.fromGop = 1, .channel = 0, .code = 0}}; });
    // The plan has one channel, so channel 1 does not exist.
    add("change of a missing channel",
        [](RecordingPlan& s) { s.resolutionChanges = {{.fromGop = 1, .channel = 1, .code = 4}}; });
    add("fps 31", [](RecordingPlan& s) { s.fps = 31; });
    add("PCM in version 4", [](RecordingPlan& s) { s.audio = AudioKind::kPcm; });
    // Version 3 keeps the base plan's u-law audio.
    add("u-law before version 4", [](RecordingPlan& s) { s.version = 3; });
    add("three u-law tracks", [](RecordingPlan& s) { s.audioTracks = 3; });
    add("sample width code 4", [](RecordingPlan& s) { s.sampleBitsCode = 4; });
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteRecording(c.plan, Dvr(), Inx(), &error)) << c.why;
        // Every refusal must also say why.
        EXPECT_FALSE(error.empty()) << c.why;
    }
    std::string error;
    // The directory no does not exist in the temporary directory, so the files cannot be created.
    EXPECT_FALSE(WriteRecording(Small(4, AudioKind::kUlaw), dir_.File("no/r.dvr"), Inx(), &error));
    std::vector<std::vector<uint8_t>> gops;
    // BuildRecordingGops checks the plan the same way; the first case is the version 5 plan.
    EXPECT_FALSE(BuildRecordingGops(cases.front().plan, &gops, &error)) << "GOPs alone";
}

// The GOPs given alone (for disk and card images) are the ones the pair
// holds, byte for byte but for the back links the pair's writer sets.
TEST_F(RecordingContent, GopsAloneAreThePairsGops) {
    RecordingPlan s = Small(4, AudioKind::kUlaw);
    s.channels = 4;
    std::string error;
    std::vector<std::vector<uint8_t>> gops;
    // Both runs build from the same plan; the comparison below needs every GOP's bytes to depend
    // on the plan alone.
    ASSERT_TRUE(BuildRecordingGops(s, &gops, &error)) << error;
    ASSERT_TRUE(WriteRecording(s, Dvr(), Inx(), &error)) << error;
    const std::vector<IndexEntry> index = ReadIndex(Inx());
    ASSERT_EQ(gops.size(), 3u);
    ASSERT_EQ(index.size(), gops.size() + 1) << "and the end mark";
    std::ifstream dvr(Dvr(), std::ios::binary);
    for (size_t g = 0; g < gops.size(); ++g) {
        SCOPED_TRACE(g);
        // GOPs built alone carry no back link.
        EXPECT_EQ(ReadFrameHeader(gops[g].data()).prevGopLength, 0u);
        std::vector<uint8_t> written(gops[g].size());
        dvr.seekg(std::streamoff(index[g].offset));
        dvr.read(reinterpret_cast<char*>(written.data()), std::streamsize(written.size()));
        FrameHeader unlinked = ReadFrameHeader(written.data());
        // Clearing the back link that the pair's writer set makes the written GOP comparable with
        // the one built alone.
        unlinked.prevGopLength = 0;
        WriteFrameHeader(unlinked, written.data());
        EXPECT_EQ(written, gops[g]);
    }
}

#ifdef DVR_SAMPLE_BASE
// The bundled sample: one minute of four channels with telemetry and audio.
TEST(SampleRecording, OneMinuteOfFourChannels) {
    const std::string base = DVR_SAMPLE_BASE;
    // DVR_SAMPLE_BASE is the sample's path without its .dvr and .inx extensions.
    const std::vector<WalkedGop> gops = WalkRecording(base + ".dvr", base + ".inx");
    ASSERT_EQ(gops.size(), 60u);
    for (const WalkedGop& g : gops) {
        EXPECT_EQ(g.first.version, 4u);
        // Four channels at 25 frames each make up every GOP.
        EXPECT_EQ(g.frames.size(), 4u * 25);
        EXPECT_GT(g.first.audioLength, 0u);
        EXPECT_GT(g.first.logLength, 0u);
    }
    // Sixty GOPs one second apart span 59 seconds.
    EXPECT_EQ(gops[59].first.time - gops[0].first.time, 59u);
    // The GPS text moves between the first and last GOP.
    EXPECT_NE(std::memcmp(gops[0].telemetry.data() + 4 + 3 + 25 * 18 + 3 + 50 + 3 + 1,
                          gops[59].telemetry.data() + 4 + 3 + 25 * 18 + 3 + 50 + 3 + 1, 21),
              0);
}
#endif

}  // namespace
