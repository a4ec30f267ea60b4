// GOPs made byte by byte: what a key frame's sample holds, and damaged GOPs,
// which must leave the movie as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <tuple>

#include "export/mov/MovGop.h"
#include "shared/ByteOrder.h"
#include "tests/export/mov/MovDecode.h"
#include "tests/export/mov/MovFixture.h"
#include "tests/export/recording/ParsedGop.h"
#include "tools/recgen/AudioBlock.h"
#include "tools/recgen/GopBuilder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each unit begins with a 4-byte start code. The export must put a 4-byte length in its place, so
// kIdr's 7 bytes become the sample 0,0,0,3 followed by its 3 payload bytes.
const Bytes kSei = {0, 0, 0, 1, 0x06, 0x05, 0x01, 0x80};
const Bytes kSps = {0, 0, 0, 1, 0x67, 0x64, 0x00, 0x28, 0xAA};
const Bytes kPps = {0, 0, 0, 1, 0x68, 0xCE, 0x38, 0x80};
const Bytes kIdr = {0, 0, 0, 1, 0x65, 0x88, 0x84};
const Bytes kSlice = {0, 0, 0, 1, 0x41, 0x9A, 0x02};

// Concatenates the parts in order; an empty list gives an empty vector.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The shape of a well-formed GOP. Damage cases change one field with designated initializers and
// keep the other defaults.
struct GopShape {
    uint32_t version = 4;
    Bytes keyFrame = Join({kSei, kSps, kPps, kIdr});
    Bytes otherFrame = kSlice;
};

// Channel 1 of a 4-channel GOP: a key frame and one more frame, no audio.
Bytes MakeGop(const GopShape& shape) {
    // Both frames go to channel index 0, which the test messages call channel 1. The key frame
    // carries frameType 1 and the other frame leaves it at its default.
    recgen::GopBuilder builder({.version = shape.version, .channelCountCode = 2, .time = 1000});
    builder.AddFrame(
        {.channel = 0, .frameNumber = 1, .fps = 2, .frameType = 1, .data = shape.keyFrame});
    builder.AddFrame({.channel = 0, .frameNumber = 2, .fps = 2, .data = shape.otherFrame});
    return builder.Build();
}

// Offset of the second frame header.
size_t SecondHeader(const Bytes& gop) {
    // Assumes the first header starts at offset 0 and spans 40 bytes, with its frame's length in
    // the low 20 bits of the word at offset 20; the second header follows that frame's data.
    return 40 + (LoadU32(gop.data() + 20) & 0xFFFFF);
}

TEST(MovGopCases, KeyFrameSampleHoldsOnlyItsPicture) {
    TempDir dir;
    ExportMov({MakeGop({})}, {0}, dir);
    const Movie movie = ReadMovie(dir.File("ch0"));
    const Box* stbl = movie.Trak(0)->Find("mdia/minf/stbl");
    const auto sizes = TableEntries(movie.bytes, *stbl->Find("stsz"), 1, 1);
    const auto offsets = TableEntries(movie.bytes, *stbl->Find("stco"), 1);
    // Two samples, one per frame. The key frame's sample is 7 bytes because the SEI, SPS and PPS
    // units are left out and only the IDR unit, behind its length, remains.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0][0], 7u);
    const Bytes idr(movie.bytes.begin() + offsets[0][0], movie.bytes.begin() + offsets[0][0] + 7);
    EXPECT_EQ(idr, (Bytes{0, 0, 0, 3, 0x65, 0x88, 0x84}));
    const Bytes slice(movie.bytes.begin() + offsets[1][0], movie.bytes.begin() + offsets[1][0] + 7);
    EXPECT_EQ(slice, (Bytes{0, 0, 0, 3, 0x41, 0x9A, 0x02}));
    // Only sample 1, the key frame, is marked as a sync sample.
    EXPECT_EQ(TableEntries(movie.bytes, *stbl->Find("stss"), 1),
              (std::vector<std::vector<uint32_t>>{{1}}));
    // The profile and level come from the SPS.
    const Box* avcC = stbl->Find("stsd/avc1/avcC");
    ASSERT_NE(avcC, nullptr);
    // The box payload after its 8-byte size and type header. The SPS is stored with length 5 and
    // the PPS with length 4, which is each unit less its start code.
    const Bytes config(movie.bytes.begin() + avcC->offset + 8,
                       movie.bytes.begin() + avcC->offset + avcC->size);
    EXPECT_EQ(config, (Bytes{0x01, 0x64, 0x00, 0x28, 0xFF, 0xE1, 0,    5,    0x67, 0x64,
                             0x00, 0x28, 0xAA, 0x01, 0,    4,    0x68, 0xCE, 0x38, 0x80}));
    // Without audio the GOP lasts one second of silence: 200 ticks over 2 frames.
    EXPECT_EQ(TableEntries(movie.bytes, *stbl->Find("stts"), 2),
              (std::vector<std::vector<uint32_t>>{{1, 100}, {1, 100}}));
}

// gop is a factory, so each instantiation builds its own bytes. It does not share one buffer that
// another case has altered.
struct Damage {
    const char* name;
    std::function<Bytes()> gop;
    int cut = 0;  // bytes the GOP is handed in shorter than its length
};

// Lets gtest name a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class MovDamagedGop : public ::testing::TestWithParam<Damage> {};

// One good GOP goes first, so the tables show exactly what a refused second GOP leaves behind: the
// first GOP's two video samples and one audio chunk.
TEST_P(MovDamagedGop, IsRefusedAndWritesNothing) {
    TempDir dir;
    CMovWriter writer;
    ASSERT_EQ(writer.StartMovFile(0, dir.File("ch0").c_str()), 0);
    const Bytes good = MakeGop({});
    ASSERT_EQ(WriteGop(writer, good), 0);
    const Bytes bad = GetParam().gop();
    EXPECT_EQ(WriteGop(writer, bad, GetParam().cut), -1);
    writer.FinishMovFile(0);

    const Movie movie = ReadMovie(dir.File("ch0"));
    const Box* video = movie.Trak(0)->Find("mdia/minf/stbl");
    const Box* audio = movie.Trak(1)->Find("mdia/minf/stbl");
    EXPECT_EQ(TableEntries(movie.bytes, *video->Find("stsz"), 1, 1).size(), 2u);
    EXPECT_EQ(TableEntries(movie.bytes, *audio->Find("stco"), 1).size(), 1u);
    // An 8-byte box header, two 7-byte video samples and 8000 bytes of silence for the one
    // accepted GOP. Any byte from the refused GOP would change this total.
    EXPECT_EQ(movie.root.Find("mdat")->size, 8u + 7 + 7 + 8000);
    const std::string ssa = [&] {
        const Bytes b = ReadWholeFile(dir.File("ch0.ssa"));
        return std::string(b.begin(), b.end());
    }();
    // Time,1 is the accepted GOP's event. Time,5 is the number the refused GOP's event would take
    // after the first GOP's four channels, so it must not appear.
    EXPECT_EQ(ssa.find("*Time,5"), std::string::npos);
    EXPECT_NE(ssa.find("*Time,1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Gops, MovDamagedGop,
    ::testing::Values(Damage{"second_header_without_magic",
                             [] {
                                 Bytes g = MakeGop({});
                                 // Zeroes the first word of the second frame header.
                                 StoreU32(g.data() + SecondHeader(g), 0);
                                 return g;
                             }},
                      Damage{"frame_past_the_video_part",
                             [] {
                                 Bytes g = MakeGop({});
                                 // Sets the second header's length field to 0x1000, more bytes
                                 // than the builder laid out after it.
                                 StoreU32(g.data() + SecondHeader(g) + 20, 0x1000);
                                 return g;
                             }},
                      Damage{"version_2", [] { return MakeGop({.version = 2}); }},
                      Damage{"key_frame_without_pps",
                             [] {
                                 return MakeGop({.keyFrame = Join({kSps, kIdr})});
                             }},
                      Damage{"frame_without_start_code",
                             [] {
                                 return MakeGop({.otherFrame = {0x41, 0x9A}});
                             }},
                      Damage{"shorter_than_its_length", [] { return MakeGop({}); }, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// Channels 1 and 2 of a 4-channel GOP, two frames each, channel 1's first;
// `second` gives channel 2's key frame and other frame.
Bytes MakeTwoChannelGop(const GopShape& second) {
    // Channel index 0 always gets the default shape. Only the frames of channel index 1 vary.
    recgen::GopBuilder builder({.version = 4, .channelCountCode = 2, .time = 1000});
    const GopShape first;
    for (uint32_t c : {0u, 1u}) {
        const GopShape& shape = c == 0 ? first : second;
        builder.AddFrame(
            {.channel = c, .frameNumber = 1, .fps = 2, .frameType = 1, .data = shape.keyFrame});
        builder.AddFrame({.channel = c, .frameNumber = 2, .fps = 2, .data = shape.otherFrame});
    }
    return builder.Build();
}

// Offset of the last frame header of a GOP made by MakeTwoChannelGop.
size_t LastHeader(const Bytes& gop) {
    // Walks past three header-plus-data spans (both frames of channel index 0, then the first of
    // index 1) and lands on the fourth header. This assumes frames are laid out in AddFrame order.
    size_t at = 0;
    for (int i = 0; i < 3; ++i)
        at += 40 + (LoadU32(gop.data() + at + 20) & 0xFFFFF);
    return at;
}

struct ChannelDamage {
    const char* name;
    std::function<Bytes()> gop;
};

void PrintTo(const ChannelDamage& d, std::ostream* os) {
    *os << d.name;
}

class MovDamagedChannel : public ::testing::TestWithParam<ChannelDamage> {};

// Channel 2's frames of the second GOP are damaged: channel 1's movie takes
// every GOP whole, with or without a movie of channel 2 beside it, and
// channel 2's movie passes only that GOP by.
TEST_P(MovDamagedChannel, CostsOnlyThatChannelsGop) {
    const Bytes good = MakeTwoChannelGop({});
    const Bytes bad = GetParam().gop();
    // Runs once with only channel 1's set started and once with both. Channel 2's damage should
    // matter only when its set exists.
    for (const bool both : {false, true}) {
        TempDir dir;
        CMovWriter writer;
        ASSERT_EQ(writer.StartMovFile(0, dir.File("ch0").c_str()), 0);
        if (both) {
            ASSERT_EQ(writer.StartMovFile(1, dir.File("ch1").c_str()), 0);
        }
        EXPECT_EQ(WriteGop(writer, good), 0);
        // With no set for channel 2 the damaged GOP is fully usable, so it returns 0. With both
        // sets it returns -1 even though channel 1 took its frames.
        EXPECT_EQ(WriteGop(writer, bad), both ? -1 : 0);
        EXPECT_EQ(WriteGop(writer, good), 0);
        writer.FinishMovFile(0);
        // Called for channel 2 even when its set was never started, so finishing an unstarted
        // channel must be harmless.
        writer.FinishMovFile(1);
        for (int channel = 0; channel < (both ? 2 : 1); ++channel) {
            const Movie movie = ReadMovie(dir.File("ch" + std::to_string(channel)));
            ASSERT_NE(movie.moov, nullptr);
            const Box* video = movie.Trak(0)->Find("mdia/minf/stbl");
            const Box* audio = movie.Trak(1)->Find("mdia/minf/stbl");
            // Channel 1 keeps all 3 GOPs and channel 2 keeps the 2 good ones. Each GOP gives 2
            // video samples and 1 audio chunk.
            const std::size_t gops = channel == 0 ? 3 : 2;
            EXPECT_EQ(TableEntries(movie.bytes, *video->Find("stsz"), 1, 1).size(), 2 * gops)
                << "channel " << channel + 1 << (both ? " beside channel 2" : "");
            EXPECT_EQ(TableEntries(movie.bytes, *audio->Find("stco"), 1).size(), gops);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gops, MovDamagedChannel,
    ::testing::Values(ChannelDamage{"frame_without_start_code",
                                    [] {
                                        return MakeTwoChannelGop({.otherFrame = {0x41, 0x9A}});
                                    }},
                      ChannelDamage{"key_frame_without_sps",
                                    [] {
                                        return MakeTwoChannelGop({.keyFrame = Join({kPps, kIdr})});
                                    }},
                      ChannelDamage{"last_header_without_magic",
                                    [] {
                                        Bytes g = MakeTwoChannelGop({});
                                        StoreU32(g.data() + LastHeader(g), 0);
                                        return g;
                                    }},
                      ChannelDamage{"last_frame_past_the_video_part",
                                    [] {
                                        Bytes g = MakeTwoChannelGop({});
                                        StoreU32(g.data() + LastHeader(g) + 20, 0x1000);
                                        return g;
                                    }}),
    [](const auto& param) { return std::string(param.param.name); });

// The export is handed the record with the GOP by its host: a record whose
// frame location does not match these bytes costs only that channel, and
// nothing is read outside the GOP.
TEST(MovGopCases, AFrameTheRecordMisplacesDamagesOnlyItsChannel) {
    // Each case corrupts the record of channel index 1's second frame (frameOffset and frameLength
    // are indexed channel, then frame). The GOP bytes stay valid.
    const struct {
        const char* name;
        std::function<void(GopInfo&, size_t gopSize)> misplace;
    } cases[] = {
        {"past_the_gop",
         [](GopInfo& i, size_t size) { i.frameOffset[1][1] = uint32_t(size) + 64; }},
        {"on_another_channels_frame",
         [](GopInfo& i, size_t) {
             // Points at channel index 0's second frame, whose bytes are real but belong to
             // another channel.
             i.frameOffset[1][1] = i.frameOffset[0][1];
             i.frameLength[1][1] = i.frameLength[0][1];
         }},
        {"other_length_than_its_header", [](GopInfo& i, size_t) { i.frameLength[1][1] -= 1; }},
        {"inside_the_first_header", [](GopInfo& i, size_t) { i.frameOffset[1][1] = 8; }},
    };
    for (const auto& c : cases) {
        // Parsed again for each case, so each misplacement starts from a correct record.
        const ParsedGop parsed = ParseGop(MakeTwoChannelGop({}));
        ASSERT_EQ(parsed.version, 4);
        // A copy, so the edits leave parsed.info as the parser wrote it.
        GopInfo info = *parsed.info;
        c.misplace(info, parsed.bytes.size());
        MovGop gop;
        // The read as a whole succeeds. Damage is reported per channel in gop.damaged rather than
        // as a failure.
        ASSERT_TRUE(ReadMovGop(parsed.bytes.data(), parsed.bytes.size(), info, &gop)) << c.name;
        EXPECT_FALSE(gop.damaged[0]) << c.name;
        EXPECT_TRUE(gop.damaged[1]) << c.name;
        // Channel index 0 still yields both of its frames.
        EXPECT_EQ(std::count_if(gop.frames.begin(), gop.frames.end(),
                                [](const MovFrame& f) { return f.channel == 0; }),
                  2)
            << c.name;
    }
}

// Track 0 holds 8400 bytes, track 1 half as many: channel 2 reads track 1
// from where track 0 ends, not from one track 1 length in.
TEST(MovGopCases, ChannelTwoTakesItsOwnTrackWhenTheTracksDifferInLength) {
    constexpr uint16_t kChunk = 80;
    recgen::UlawAudio audio{.chunkHeaderSize = 4, .chunkSize = kChunk};
    // Track 0 gets 100 chunks of 0x11 and track 1 gets 50 chunks of 0x22, each chunk 80 bytes
    // behind a 4-byte header.
    for (const auto& [chunks, value] : {std::pair{100, 0x11}, std::pair{50, 0x22}}) {
        recgen::UlawTrack track;
        track.chunks.assign(std::size_t(chunks), Bytes(kChunk, uint8_t(value)));
        audio.tracks.push_back(track);
    }
    const Bytes block = recgen::EncodeUlawAudio(audio);
    // 100 × (80 + 4) = 8400 and 50 × 84 = 4200, the two track lengths the block records at offsets
    // 40 and 44.
    ASSERT_EQ(LoadU32(block.data() + 40), 8400u);
    ASSERT_EQ(LoadU32(block.data() + 44), 4200u);
    recgen::GopBuilder builder({.version = 4, .channelCountCode = 2, .time = 1000});
    for (uint32_t c : {0u, 1u})
        builder.AddFrame(
            {.channel = c, .fps = 1, .frameType = 1, .data = Join({kSps, kPps, kIdr})});
    builder.SetAudio(block);
    const Bytes gop = builder.Build();
    TempDir dir;
    ExportMov({gop}, {0, 1}, dir);
    for (const auto& [channel, samples, value] :
         {std::tuple{0, 8000u, 0x11}, std::tuple{1, 4000u, 0x22}}) {
        const Movie movie = ReadMovie(dir.File("ch" + std::to_string(channel)));
        const Box* stbl = movie.Trak(1)->Find("mdia/minf/stbl");
        const auto offsets = TableEntries(movie.bytes, *stbl->Find("stco"), 1);
        const auto perChunk = TableEntries(movie.bytes, *stbl->Find("stsc"), 3);
        ASSERT_EQ(offsets.size(), 1u);
        ASSERT_EQ(perChunk.size(), 1u);
        // Chunk headers are dropped, so 100 × 80 = 8000 samples for channel 1 and 50 × 80 = 4000
        // for channel 2.
        EXPECT_EQ(perChunk[0][1], samples) << "channel " << channel + 1;
        const auto chunk = movie.bytes.begin() + offsets[0][0];
        // Every byte must be the track's own fill value. Reading from the wrong start would mix in
        // 0x11 bytes or run past track 1.
        EXPECT_EQ(Bytes(chunk, chunk + samples), Bytes(samples, uint8_t(value)))
            << "channel " << channel + 1;
    }
}

// The subtitles show the telemetry the player and the AVI texts show: a
// `log_hd` without its tag makes no telemetry, though the block is there (its
// Log event is written, empty).
TEST(MovGopCases, SubtitlesShowNoTelemetryOfABlockWithoutItsTag) {
    // The block is identical in both passes except for its tag.
    for (const bool tagged : {true, false}) {
        recgen::GopBuilder builder({.version = 4, .channelCountCode = 2, .time = 1000});
        builder.AddFrame({.fps = 1, .frameType = 1, .data = Join({kSps, kPps, kIdr})});
        recgen::TelemetryBlock telemetry;
        telemetry.vehicle = std::vector<recgen::VehicleRecord>{{.id = "TRUCK-7"}};
        telemetry.invalidTag = !tagged;
        builder.SetTelemetry(telemetry);
        TempDir dir;
        ExportMov({builder.Build()}, {0}, dir, {.vehicleId = true});
        const Bytes bytes = ReadWholeFile(dir.File("ch0.ssa"));
        const std::string ssa(bytes.begin(), bytes.end());
        // The Log event exists in both passes. Only its text depends on the tag.
        EXPECT_NE(ssa.find("*Log,5,"), std::string::npos) << "tagged " << tagged;
        EXPECT_EQ(ssa.find("TRUCK-7") != std::string::npos, tagged) << "tagged " << tagged;
    }
}

TEST(MovSets, FailedStartIsPassedByAndLeavesNoFiles) {
    TempDir dir;
    CMovWriter writer;
    // Fails because the directory does not exist. The writer must still accept a set for another
    // channel afterwards.
    EXPECT_EQ(writer.StartMovFile(0, dir.File("missing/ch0").c_str()), -1);
    ASSERT_EQ(writer.StartMovFile(1, dir.File("ch1").c_str()), 0);
    recgen::GopBuilder builder({.version = 4, .channelCountCode = 2, .time = 1000});
    for (uint32_t c : {0u, 1u})
        builder.AddFrame(
            {.channel = c, .fps = 1, .frameType = 1, .data = Join({kSps, kPps, kIdr})});
    const Bytes gop = builder.Build();
    EXPECT_EQ(WriteGop(writer, gop), 0);
    // The failed set counts as never started.
    EXPECT_FALSE(writer.FinishMovFile(0).started);
    const MovFinished finished = writer.FinishMovFile(1);
    EXPECT_TRUE(finished.movie && finished.subtitles);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ch1.mov", "ch1.ssa"}));
}

TEST(MovSets, SetWithoutGopsLeavesNoFiles) {
    TempDir dir;
    {
        CMovWriter writer;
        ASSERT_EQ(writer.StartMovFile(3, dir.File("ch3").c_str()), 0);
        // Starting a set already creates a side file, which finishing must remove when no GOP
        // arrived.
        EXPECT_TRUE(std::filesystem::exists(dir.File("ch3.vstco")));
        const MovFinished finished = writer.FinishMovFile(3);
        EXPECT_TRUE(finished.started);
        EXPECT_FALSE(finished.movie);
        // A second finish finds no set, so the first one removed it.
        EXPECT_FALSE(writer.FinishMovFile(3).started) << "the set is gone";
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("")));
}

// A file size limit stands in for a full disk: the write that fails breaks
// the set, and finishing it leaves no files.
TEST(MovSets, SetWhoseWritesFailLeavesNoFiles) {
    TempDir dir;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that exceeding the limit makes the write return an error instead of
    // ending the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 200 KiB. Eight GOPs with a 60000-byte key frame, about 480000 bytes, must exceed this limit.
    limited.rlim_cur = 200 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    CMovWriter writer;
    int result = 0;
    if (writer.StartMovFile(0, dir.File("ch0").c_str()) == 0) {
        const Bytes gop = MakeGop({.keyFrame = Join({kSps, kPps, kIdr, Bytes(60000, 0x11)})});
        // Stops at the first failing write.
        for (int i = 0; i < 8 && result == 0; ++i)
            result = WriteGop(writer, gop);
        writer.FinishMovFile(0);
    }
    // The limit and the handler are restored before any expectation is checked, so later tests run
    // without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("")));
}

// Subtitles on a full disk (/dev/full behind the .ssa name): the movie keeps
// every GOP, and finishing says that its subtitles failed.
TEST(MovSets, FailedSubtitlesKeepTheirMovie) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    // Every write to /dev/full fails with no space left, while the .mov file beside it is written
    // normally.
    std::filesystem::create_symlink("/dev/full", dir.File("ch0.ssa"));
    CMovWriter writer;
    ASSERT_EQ(writer.StartMovFile(0, dir.File("ch0").c_str()), 0);
    const Bytes gop = MakeGop({});
    constexpr int kGops = 40;  // more subtitle text than the stream holds back
    // Each GOP must still succeed, because a subtitle failure alone does not refuse the GOP.
    for (int i = 0; i < kGops; ++i)
        EXPECT_EQ(WriteGop(writer, gop), 0) << "GOP " << i;
    const MovFinished finished = writer.FinishMovFile(0);
    EXPECT_TRUE(finished.movie);
    EXPECT_FALSE(finished.subtitles);
    const Movie movie = ReadMovie(dir.File("ch0"));
    ASSERT_NE(movie.moov, nullptr);
    const Box* stsz = movie.Trak(0)->Find("mdia/minf/stbl/stsz");
    ASSERT_NE(stsz, nullptr);
    // Two video samples for each of the 40 GOPs.
    EXPECT_EQ(TableEntries(movie.bytes, *stsz, 1, 1).size(), std::size_t(kGops * 2));
}

// A file of the set's names that cannot be opened for writing is not the
// set's to remove.
TEST(MovSets, FailedStartLeavesOthersFilesAlone) {
    TempDir dir;
    // Directories stand in the way of the set's files, so opening them for writing fails.
    std::filesystem::create_directory(dir.File("ch0.ssa"));
    std::filesystem::create_directory(dir.File("ch1.mov"));
    CMovWriter writer;
    EXPECT_EQ(writer.StartMovFile(0, dir.File("ch0").c_str()), -1);
    EXPECT_EQ(writer.StartMovFile(1, dir.File("ch1").c_str()), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("ch0.ssa")));
    // The other file of each set, created or not before the failure, must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("ch0.mov")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("ch1.mov")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("ch1.ssa")));
}

}  // namespace
