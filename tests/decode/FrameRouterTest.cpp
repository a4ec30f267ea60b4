// CFrameRouter's routing of one frame to its channel's decoder.
#include "decode/FrameRouter.h"

#include <gtest/gtest.h>

#include "RecordingDecoder.h"

namespace gop_test {
namespace {

// Only a count of 1 gives one group; 0 and 2 both give a count of 0.
TEST(CFrameRouter, GroupCountIsOneOnlyWhenOneIsPassed) {
    CDataDec* none[kMaxChannels] = {};
    EXPECT_EQ(CFrameRouter(none, 1).GroupCount(), 1);
    EXPECT_EQ(CFrameRouter(none, 0).GroupCount(), 0);
    EXPECT_EQ(CFrameRouter(none, 2).GroupCount(), 0);
}

// The table points at the struct's own recording decoders, so a test can null or replace single
// entries without touching the decoders.
struct DecoderTable {
    RecordingDecoder decoders[kMaxChannels];
    CDataDec* table[kMaxChannels];
    DecoderTable() {
        for (int c = 0; c < kMaxChannels; ++c)
            table[c] = &decoders[c];
    }
};

TEST(DecodeFrame, CallsTheChannelsDecoderWithTheArgumentsUnchanged) {
    DecoderTable d;
    CFrameRouter router(d.table, 1);
    const unsigned char data[3] = {1, 2, 3};
    unsigned char out[8];
    int size = 0, width = 0, height = 0;
    EXPECT_TRUE(router.DecodeFrame(0, 5, data, 3, out, &size, &width, &height));
    // Channel 5 reaches decoders[4]: a 1-based channel selects entry channel - 1 of the table.
    ASSERT_EQ(d.decoders[4].decodes.size(), 1u);
    const RecordingDecoder::DecodeCall& call = d.decoders[4].decodes[0];
    EXPECT_EQ(call.data, data);
    EXPECT_EQ(call.length, 3);
    EXPECT_EQ(call.out, out);
    EXPECT_EQ(call.size, &size);
    EXPECT_EQ(call.width, &width);
    EXPECT_EQ(call.height, &height);
    // Routing a frame must neither open nor close any decoder.
    for (int c = 0; c < kMaxChannels; ++c) {
        if (c != 4) {
            EXPECT_TRUE(d.decoders[c].decodes.empty());
        }
        EXPECT_EQ(d.decoders[c].opens, 0);
        EXPECT_EQ(d.decoders[c].closes, 0);
    }
}

TEST(DecodeFrame, ReturnsTheDecodersResult) {
    DecoderTable d;
    // Entry 15, reached as channel 16, answers false while channel 1 still answers true.
    d.decoders[15].decodeResult = false;
    CFrameRouter router(d.table, 1);
    EXPECT_FALSE(router.DecodeFrame(0, 16, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(router.DecodeFrame(0, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(d.decoders[15].decodes.size(), 1u);
    EXPECT_EQ(d.decoders[0].decodes.size(), 1u);
}

TEST(DecodeFrame, RefusesAGroupOrChannelOutOfRangeWithoutCallingADecoder) {
    DecoderTable d;
    CFrameRouter router(d.table, 1);
    // Each refusal comes before any decoder call: group 1 or -1, channel 0, 17 or -3, and a router
    // built with 2, whose GroupCount is 0.
    EXPECT_FALSE(router.DecodeFrame(1, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(router.DecodeFrame(-1, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(router.DecodeFrame(0, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(router.DecodeFrame(0, 17, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(router.DecodeFrame(0, -3, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    CFrameRouter noGroup(d.table, 2);
    EXPECT_FALSE(noGroup.DecodeFrame(0, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    for (const RecordingDecoder& dec : d.decoders)
        EXPECT_TRUE(dec.decodes.empty());
}

// Mended: a channel without a decoder is refused instead of calling through null.
TEST(DecodeFrame, RefusesAChannelWithoutADecoder) {
    DecoderTable d;
    // Channel 3 has a null entry, and channel 4 beside it still decodes.
    d.table[2] = nullptr;
    CFrameRouter router(d.table, 1);
    EXPECT_FALSE(router.DecodeFrame(0, 3, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(router.DecodeFrame(0, 4, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
}

TEST(DecodeFrame, TheConstructorCopiesTheTable) {
    DecoderTable d;
    CFrameRouter router(d.table, 1);
    // Overwriting the caller's table after construction does not change where the router sends
    // channel 1.
    d.table[0] = nullptr;  // the router keeps its own copy
    EXPECT_TRUE(router.DecodeFrame(0, 1, nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(d.decoders[0].decodes.size(), 1u);
}

}  // namespace
}  // namespace gop_test
