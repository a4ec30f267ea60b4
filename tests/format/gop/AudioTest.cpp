// The audio block: PCM of versions 0 to 3 with its chunk table, and the u-law
// tracks of version 4, on well-formed GOPs from recgen::GopBuilder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "GopFixture.h"
#include "tools/recgen/AudioBlock.h"
#include "tools/recgen/GopBuilder.h"

namespace gop_test {
namespace {

using recgen::GopBuilder;
using recgen::GopFields;
using recgen::GopFrame;

// Resets g_nAudioType, the global that picks the u-law track, when a test ends. This way a failed
// assertion cannot leave a later test reading track 1.
struct AudioTrackReset {
    ~AudioTrackReset() { g_nAudioType = 0; }
};

// Only version, the sample-bits code and the audio-channels code are set; every other GopFields
// member keeps its default.
GopFields Pcm(uint32_t version, uint32_t bitsCode, uint32_t channelsCode) {
    GopFields f;
    f.version = version;
    f.sampleBitsCode = bitsCode;
    f.audioChannelsCode = channelsCode;
    return f;
}

// A GOP with two frames, the audio block and a speed record.
std::vector<uint8_t> GopWithAudio(const GopFields& fields, std::vector<uint8_t> audio,
                                  uint32_t fps = 25) {
    // Both frames share the fps and 33 bytes of 0x11, and the second goes on channel 1. The single
    // speed word lets tests check speedCount to see whether parsing got past the audio block.
    GopBuilder b(fields);
    GopFrame f;
    f.fps = fps;
    f.data.assign(33, 0x11);
    b.AddFrame(f);
    f.channel = 1;
    b.AddFrame(f);
    b.SetAudio(std::move(audio));
    recgen::TelemetryBlock t;
    t.speed = std::vector<uint16_t>{telemetry::TenthsWord(60.5f)};
    b.SetTelemetry(t);
    return b.Build();
}

// The audio block starts after the two frames.
constexpr uint32_t kAudioAt = 2 * 40 + 2 * 33;

// Each call uses a new parser from MakeParser. The result is the GOP's version on success and -1
// on rejection, as the tests below compare.
int Parse(const std::vector<uint8_t>& gop, Record& r, bool wantAudio = true) {
    return MakeParser().Parse(gop.data(), uint32_t(gop.size()), r.get(), wantAudio);
}

// Each sample encodes its channel and index, so channel 1's sample 7 is 1007; a test can then tell
// which channel's samples were kept.
int32_t Sample(int channel, int index) {
    return channel * 1000 + index;
}

// Chunk k must start at chunk * k and be chunk bytes long, except the last, which is last bytes
// long. The entry just past the table must still hold its sentinel, so callers run FillSentinels
// first.
void ExpectChunks(const GopInfo& info, int count, uint32_t chunk, uint32_t last) {
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(info.chunkOffset[k], chunk * uint32_t(k)) << k;
        EXPECT_EQ(info.chunkLength[k], k + 1 == count ? last : chunk) << k;
    }
    EXPECT_EQ(info.chunkOffset[count], kSentinel);
}

TEST(PcmAudio, MonoIsCopiedWholeAndSplitByFrames) {
    const auto pcm = recgen::InterleavedPcm(1, 16, 1600, Sample);
    const auto gop = GopWithAudio(Pcm(1, 0, 0), pcm);
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(gop, r), 1);
    EXPECT_EQ(r->audioLength, 3200);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), r.audio.begin()));
    // 1600 mono 16-bit samples are 3200 bytes, and split 16 ways that gives 200 bytes per chunk at
    // offsets 0, 200, up to 3000.
    ExpectChunks(*r.get(), 16, 200, 200);
    EXPECT_EQ(r->speedCount, 1);
}

TEST(PcmAudio, ChunksAreWholeSamplesAndTheLastTakesTheRest) {
    // 3248 bytes / 16 = 203, cut to whole 16-bit samples: 202; the last 218.
    const auto gop = GopWithAudio(Pcm(0, 0, 0), recgen::InterleavedPcm(1, 16, 1624, Sample));
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(gop, r), 0);
    // 15 chunks of 202 take 3030 bytes, which leaves 3248 - 3030 = 218 for the last.
    ExpectChunks(*r.get(), 16, 202, 218);
    // 8-bit: 3217 / 16 = 201; the last 202.
    const auto gop8 = GopWithAudio(Pcm(1, 1, 0), recgen::InterleavedPcm(1, 8, 3217, Sample));
    Record r8;
    r8.FillSentinels();
    ASSERT_EQ(Parse(gop8, r8), 1);
    // One-byte samples need no rounding: 15 * 201 = 3015 leaves 3217 - 3015 = 202.
    ExpectChunks(*r8.get(), 16, 201, 202);
}

// PCM of several channels: only the second channel's samples are kept, and
// the chunk table splits the bytes kept (mended: not A / B, which
// over-describes the data for all but 16-bit stereo). audioLength stays the
// header's.
struct KeptChannelCase {
    const char* name;
    uint32_t version;
    uint32_t bitsCode;
    uint32_t channelsCode;
    int channels;
    int bits;
    int groups;  // samples per channel
    int chunks;  // framesPerChannel of the version
    // This is the same for every chunk in these layouts: kept bytes divided by chunks. For
    // example, 1600 16-bit samples of one channel are 3200 bytes, and 3200 / 16 gives 200.
    uint32_t chunk;
};

// Lets gtest name each case by its name field rather than print its raw bytes.
void PrintTo(const KeptChannelCase& c, std::ostream* os) {
    *os << c.name;
}

class PcmKeptChannel : public ::testing::TestWithParam<KeptChannelCase> {};

TEST_P(PcmKeptChannel, KeepsTheSecondChannelAndSplitsWhatWasKept) {
    const KeptChannelCase& c = GetParam();
    const auto pcm = recgen::InterleavedPcm(c.channels, c.bits, c.groups, Sample);
    const auto gop = GopWithAudio(Pcm(c.version, c.bitsCode, c.channelsCode), pcm);
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(gop, r), int(c.version));
    // audioLength keeps the full interleaved size, even though only one channel's bytes are
    // copied.
    EXPECT_EQ(r->audioLength, int32_t(pcm.size()));
    const size_t width = size_t(c.bits / 8);
    // Each kept sample is rebuilt from width little-endian bytes and compared with channel 1's
    // sample cut to the sample width. For 8-bit, Sample(1, 5) = 1005 = 0x3ED masks to 0xED. The
    // 32-bit case is special because shifting 1u by 32 is undefined.
    for (int i = 0; i < c.groups; ++i) {
        uint32_t kept = 0;
        for (size_t b = 0; b < width; ++b)
            kept |= uint32_t(r.audio[width * size_t(i) + b]) << (8 * b);
        const uint32_t mask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
        ASSERT_EQ(kept, uint32_t(Sample(1, i)) & mask) << i;
    }
    // The byte right after the kept samples must still be 0, showing nothing from the other
    // channels was copied beyond them.
    EXPECT_EQ(r.audio[width * size_t(c.groups)], 0) << "nothing past the kept samples";
    ExpectChunks(*r.get(), c.chunks, c.chunk, c.chunk);
}

// For example, eight 32-bit channels in version 2 keep 150 samples of 4 bytes, which is 600 bytes;
// 15 chunks make that 40 each. Four 16-bit channels keep 800 * 2 = 1600 bytes, and 16 chunks give
// 100.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PcmKeptChannel,
    ::testing::Values(KeptChannelCase{"stereo_16_bit", 1, 0, 2, 2, 16, 1600, 16, 200},
                      KeptChannelCase{"four_channels_16_bit", 1, 0, 3, 4, 16, 800, 16, 100},
                      KeptChannelCase{"stereo_8_bit", 1, 1, 2, 2, 8, 1600, 16, 100},
                      KeptChannelCase{"eight_channels_32_bit", 2, 2, 4, 8, 32, 150, 15, 40}),
    [](const auto& param) { return std::string(param.param.name); });

// With fps 25 in both GOPs, version 3 splits the 2500 bytes 25 ways into 100 each. Version 2
// splits them 15 ways: 2500 / 15 = 166, and the last gets 2500 - 14 * 166 = 176.
TEST(PcmAudio, SplitFollowsFramesPerChannelOfTheVersion) {
    const auto pcm = recgen::InterleavedPcm(1, 8, 2500, Sample);
    Record v3;
    v3.FillSentinels();
    ASSERT_EQ(Parse(GopWithAudio(Pcm(3, 1, 0), pcm, 25), v3), 3);
    ExpectChunks(*v3.get(), 25, 100, 100);
    Record v2;
    v2.FillSentinels();
    ASSERT_EQ(Parse(GopWithAudio(Pcm(2, 1, 0), pcm, 25), v2), 2);
    ExpectChunks(*v2.get(), 15, 166, 2500 - 14 * 166);
}

// Without audio wanted, the header's audioLength is still reported and the telemetry after the
// block is still read. No bytes are copied, though, and the chunk table keeps its sentinels.
TEST(PcmAudio, NotWantedIsNotCopied) {
    const auto gop = GopWithAudio(Pcm(1, 0, 0), recgen::InterleavedPcm(1, 16, 1600, Sample));
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(gop, r, false), 1);
    EXPECT_EQ(r->audioLength, 3200);
    // Index 2 is checked because bytes 2 and 3 would hold Sample(0, 1) = 1 if copied, whereas
    // Sample(0, 0) is 0 anyway.
    EXPECT_EQ(r.audio[2], 0);
    EXPECT_EQ(r->chunkOffset[1], kSentinel);
    EXPECT_EQ(r->speedCount, 1);
}

// With no frames, frameOffset[0][0] keeps its sentinel and the audio is read right after the
// header. 160 one-byte samples over 16 chunks give 10 each.
TEST(PcmAudio, AGopWithoutVideoReadsTheAudioRightAfterTheHeader) {
    GopBuilder b(Pcm(1, 1, 0));
    b.SetAudio(recgen::InterleavedPcm(1, 8, 160, Sample));
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(b.Build(), r), 1);
    EXPECT_EQ(r->frameOffset[0][0], kSentinel);
    EXPECT_EQ(r.audio[0], uint8_t(Sample(0, 0)));
    EXPECT_EQ(r.audio[159], uint8_t(Sample(0, 159)));
    ExpectChunks(*r.get(), 16, 10, 10);
}

// Mended: PCM that happens to begin with 511 is audio, not a frame header.
TEST(PcmAudio, AudioBeginningWithTheMagicIsNotAFrame) {
    std::vector<uint8_t> audio(400, 0);
    StoreU32(audio.data(), kFrameMagic);
    audio[7] = 1;  // would read as frame 1 ...
    audio[8] = 9;  // ... of channel 9
    // Byte 20 is where a header keeps frameLength, so the fake header also carries a frame length.
    StoreU32(audio.data() + 20, 8);
    const auto gop = GopWithAudio(Pcm(1, 1, 0), audio);
    Record r;
    r.FillSentinels();
    ASSERT_EQ(Parse(gop, r), 1);
    // Channel 9 gets no frame offset and no fps, so the bytes were not taken as a frame header.
    EXPECT_EQ(r->frameOffset[9][0], kSentinel);
    EXPECT_EQ(r->fps[9], int32_t(kSentinel));
    EXPECT_EQ(LoadU32(r.audio.data()), kFrameMagic);
    EXPECT_EQ(r->audioLength, 400);
}

// Every byte of chunk i equals base + i, so the first byte of a copied chunk tells which track and
// chunk it came from.
recgen::UlawTrack Track(int chunks, uint8_t base, size_t chunkSize = 76) {
    recgen::UlawTrack t;
    for (int i = 0; i < chunks; ++i)
        t.chunks.emplace_back(chunkSize, uint8_t(base + i));
    return t;
}

std::vector<uint8_t> UlawGop(const recgen::UlawAudio& audio) {
    return GopWithAudio(GopFields{}, recgen::EncodeUlawAudio(audio));
}

TEST(UlawAudio, TakesTheChosenTrack) {
    // Two tracks, track 1 of 160 bytes, chunk header 4, chunk 76.
    AudioTrackReset reset;
    recgen::UlawAudio audio;
    audio.tracks = {Track(2, 0x10), Track(2, 0x20)};
    const auto gop = UlawGop(audio);
    g_nAudioType = 1;
    Record r;
    r.FillSentinels();
    CGopParser parser = MakeParser();
    ASSERT_EQ(parser.Parse(gop.data(), uint32_t(gop.size()), r.get(), true), 4);
    EXPECT_EQ(parser.AudioTrack(), 1);
    // audioLength counts only the chosen track's sample bytes, 2 * 76 = 152, with the chunk
    // headers left out of the copy.
    EXPECT_EQ(r->audioLength, 152);
    EXPECT_EQ(r.audio[0], 0x20);
    EXPECT_EQ(r.audio[75], 0x20);
    EXPECT_EQ(r.audio[76], 0x21);
    EXPECT_EQ(r.audio[151], 0x21);
    EXPECT_EQ(r.audio[152], 0);
    // The chunk table instead steps by 80, the 76 sample bytes plus the 4-byte chunk header, and
    // ends after the track's two chunks.
    EXPECT_EQ(r->chunkOffset[0], 0u);
    EXPECT_EQ(r->chunkOffset[1], 80u);
    EXPECT_EQ(r->chunkLength[0], 80u);
    EXPECT_EQ(r->chunkLength[1], 80u);
    EXPECT_EQ(r->chunkOffset[2], kSentinel);
    EXPECT_EQ(r->speedCount, 1);

    g_nAudioType = 0;  // takes effect at the next parse
    ASSERT_EQ(parser.Parse(gop.data(), uint32_t(gop.size()), r.get(), true), 4);
    EXPECT_EQ(parser.AudioTrack(), 0);
    EXPECT_EQ(r.audio[0], 0x10);
    EXPECT_EQ(r.audio[76], 0x11);
}

// With no chunk headers and 100-byte chunks, the copied 300 bytes follow the real chunk size, so
// byte 250 lies in the third chunk and holds 1 + 2 = 3. The table, however, still reads offsets 0,
// 80, 160 with lengths of 80.
TEST(UlawAudio, TheChunkTableKeepsItsStrideOf80) {
    AudioTrackReset reset;
    recgen::UlawAudio audio;
    audio.chunkHeaderSize = 0;
    audio.chunkSize = 100;
    audio.tracks = {Track(3, 1, 100)};
    Record r;
    ASSERT_EQ(Parse(UlawGop(audio), r), 4);
    EXPECT_EQ(r->audioLength, 300);
    EXPECT_EQ(r.audio[250], 3);
    EXPECT_EQ(r->chunkOffset[2], 160u);
    EXPECT_EQ(r->chunkLength[2], 80u);
}

// Asking for track 1 when there is only one track gives audioLength 0, and so does an empty chosen
// track. This holds even when track 0 is the empty one and track 1 has data.
TEST(UlawAudio, AnAbsentOrEmptyTrackGivesNoAudio) {
    AudioTrackReset reset;
    recgen::UlawAudio one;
    one.tracks = {Track(2, 1)};
    g_nAudioType = 1;
    Record r;
    ASSERT_EQ(Parse(UlawGop(one), r), 4);
    EXPECT_EQ(r->audioLength, 0);

    recgen::UlawAudio emptySecond;
    emptySecond.tracks = {Track(2, 1), Track(0, 2)};
    Record r2;
    ASSERT_EQ(Parse(UlawGop(emptySecond), r2), 4);
    EXPECT_EQ(r2->audioLength, 0);

    g_nAudioType = 0;
    recgen::UlawAudio emptyFirst;
    emptyFirst.tracks = {Track(0, 1), Track(2, 2)};
    Record r3;
    ASSERT_EQ(Parse(UlawGop(emptyFirst), r3), 4);
    EXPECT_EQ(r3->audioLength, 0);
}

// A declared count of 3 tracks makes Parse return -1 when audio is wanted, after the frame tables
// were filled but before the telemetry. Without audio the block is skipped and the GOP parses as
// version 4.
TEST(UlawAudio, ThreeTracksRejectTheGopWhenAudioIsWanted) {
    recgen::UlawAudio audio;
    audio.tracks = {Track(1, 1), Track(1, 2)};
    audio.declaredTrackCount = 3;
    const auto gop = UlawGop(audio);
    Record r;
    EXPECT_EQ(Parse(gop, r), -1);
    // The second frame's data starts at 40 + 33 + 40 = 113: the first header, the first frame's 33
    // bytes, then the second header.
    EXPECT_EQ(r->frameOffset[1][0], 40u + 33 + 40);  // the frame tables stay
    EXPECT_EQ(r->width[1], 352);
    EXPECT_EQ(r->speedCount, 0);  // no telemetry was read
    Record quiet;
    EXPECT_EQ(Parse(gop, quiet, false), 4);
    EXPECT_EQ(quiet->audioLength, int32_t(gop.size() - kAudioAt - 4 - 3 - 2));
    EXPECT_EQ(quiet->speedCount, 1);
}

// An unwanted u-law block reports its whole encoded size as audioLength and copies nothing into
// the buffer.
TEST(UlawAudio, NotWantedIsNotCopied) {
    recgen::UlawAudio audio;
    audio.tracks = {Track(2, 9)};
    const auto block = recgen::EncodeUlawAudio(audio);
    Record r;
    ASSERT_EQ(Parse(GopWithAudio(GopFields{}, block), r, false), 4);
    EXPECT_EQ(r->audioLength, int32_t(block.size()));
    EXPECT_EQ(r.audio[0], 0);
}

// Two threads share one parser while flipping the global g_nAudioType between parses. Each must
// still get its own result on all 300 parses, 4 for the u-law GOP and 1 for the PCM one, whether
// audio is wanted or not.
TEST(Concurrency, TwoThreadsParseAtOnceWithOneParser) {
    AudioTrackReset reset;
    recgen::UlawAudio audio;
    audio.tracks = {Track(2, 0x10), Track(2, 0x20)};
    const auto ulaw = UlawGop(audio);
    const auto pcm = GopWithAudio(Pcm(1, 0, 2), recgen::InterleavedPcm(2, 16, 1600, Sample));
    CGopParser parser = MakeParser();
    auto run = [&parser](const std::vector<uint8_t>& gop, int expected, bool* ok) {
        Record r;
        *ok = true;
        for (int i = 0; i < 300; ++i) {
            if (parser.Parse(gop.data(), uint32_t(gop.size()), r.get(), i % 2 == 0) != expected)
                *ok = false;
            g_nAudioType = i % 2;
        }
    };
    bool ok1 = false, ok2 = false;
    // std::cref passes the GOP vectors by reference, since std::thread would otherwise copy its
    // arguments. Each thread writes only its own flag, and both are read only after join.
    std::thread a(run, std::cref(ulaw), 4, &ok1);
    std::thread b(run, std::cref(pcm), 1, &ok2);
    a.join();
    b.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

}  // namespace
}  // namespace gop_test
