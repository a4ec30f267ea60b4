/*
 * These tests exercise CH264Dec directly. The inputs are frames from a channel encoder and single
 * stills from EncodeStill, decoded into the 0xEE-filled picture buffer. They cover chains of
 * P-frames, pictures held in place by DecodePicture, padding after a picture, two frames in one
 * packet and input with no picture. They also cover Open and Close order, pixel formats and sizes
 * the decoder refuses, and the static FillPicture and PictureSize helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DecodeFixture.h"
#include "StillEncoder.h"
#include "tools/recgen/H264ChannelEncoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace {

using namespace decode_test;

// Frames of channel 2 (blue), CIF: a key frame, then P-frames.
std::vector<std::vector<uint8_t>> ChannelFrames(int count) {
    std::string error;
    auto encoder = recgen::H264ChannelEncoder::Create({.channel = 2, .framesPerGop = 25}, &error);
    // When the encoder cannot be created, the failure is recorded and the loop guard returns an
    // empty list instead of dereferencing null.
    EXPECT_NE(encoder, nullptr) << error;
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; encoder && i < count; ++i) {
        recgen::EncodedFrame frame;
        EXPECT_TRUE(encoder->EncodeNext(&frame, &error)) << error;
        frames.push_back(frame.data);
    }
    return frames;
}

class H264Dec : public testing::Test {
protected:
    // A failed assertion in SetUp ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(decoder_.Open()); }

    bool Decode(const std::vector<uint8_t>& frame) {
        return decoder_.Decode(frame.data(), int(frame.size()), picture_.data(), &size_, &width_,
                               &height_);
    }

    CH264Dec decoder_;
    std::vector<uint8_t> picture_ = PictureBuffer();
    int size_ = 0, width_ = 0, height_ = 0;
};

TEST_F(H264Dec, DecodesAKeyFrameAndTheFramesThatReferToIt) {
    for (const std::vector<uint8_t>& frame : ChannelFrames(3)) {
        ASSERT_TRUE(Decode(frame));
        EXPECT_EQ(size_, 352 * 288 * 3 / 2);
        EXPECT_TRUE(ShowsChannelColour(CentreOf(picture_, width_, height_), 2));
    }
}

// A picture held in place is the picture Decode copies out, in one YV12
// block; it stays as it was while the decoder goes on, and after it closes.
TEST_F(H264Dec, APictureHeldInPlaceIsTheDecodedPictureAndOutlivesLaterFrames) {
    const std::vector<std::vector<uint8_t>> frames = ChannelFrames(4);
    // A second decoder, reached through the manager, produces the copied YV12 picture that the
    // held one is compared with.
    CDecoderManager copies;
    ASSERT_TRUE(copies.Create());
    CDecodedPicture held;
    ASSERT_TRUE(decoder_.DecodePicture(frames[0].data(), int(frames[0].size()), &held));
    ASSERT_TRUE(copies.DecodeFrame(0, 1, frames[0].data(), int(frames[0].size()), picture_.data(),
                                   &size_, &width_, &height_));
    ASSERT_EQ(held.Width(), width_);
    ASSERT_EQ(held.Height(), height_);
    ASSERT_GE(held.PlaneRows(), held.Height());
    ASSERT_GE(held.Pitch(), held.Width());
    const int pitch = held.Pitch(), rows = held.PlaneRows();
    auto sameAsCopy = [&](const CDecodedPicture& p) {
        // The held block is laid out as a Y plane of pitch * rows, then V with pitch / 2 and rows
        // / 2, then U in the same shape.
        const uint8_t* v = p.Data() + size_t(pitch) * rows;
        const uint8_t* u = v + size_t(pitch / 2) * (rows / 2);
        const int cw = (width_ + 1) / 2, chh = (height_ + 1) / 2;
        const uint8_t* copyV = picture_.data() + size_t(width_) * height_;
        const uint8_t* copyU = copyV + size_t(cw) * chh;
        // Row by row, because the held planes may carry padding past the width while the copy is
        // packed with pitch equal to width.
        for (int y = 0; y < height_; ++y)
            if (std::memcmp(p.Data() + size_t(y) * pitch, &picture_[size_t(y) * width_],
                            size_t(width_)) != 0)
                return false;
        for (int y = 0; y < chh; ++y)
            if (std::memcmp(v + size_t(y) * (pitch / 2), copyV + size_t(y) * cw, size_t(cw)) != 0 ||
                std::memcmp(u + size_t(y) * (pitch / 2), copyU + size_t(y) * cw, size_t(cw)) != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(sameAsCopy(held));
    // Snapshot of the whole held block, pitch * rows * 3 / 2 bytes, to compare once the decoder
    // has gone on and closed.
    const std::vector<uint8_t> first(held.Data(), held.Data() + size_t(pitch) * rows * 3 / 2);
    CDecodedPicture next;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        ASSERT_TRUE(decoder_.DecodePicture(frames[i].data(), int(frames[i].size()), &next));
        // Each later picture must land in a block other than the held one.
        EXPECT_NE(next.Data(), held.Data()) << "frame " << i << " went into the held block";
    }
    decoder_.Close();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), held.Data()));
    // On the closed decoder this decode fails, and next must keep the picture it held from the
    // loop.
    EXPECT_FALSE(decoder_.DecodePicture(frames[0].data(), int(frames[0].size()), &next));
    EXPECT_NE(next.Data(), nullptr) << "a failed decode leaves the holder as it was";
    // Reset leaves the holder empty: no data and zero dimensions.
    held.Reset();
    EXPECT_EQ(held.Data(), nullptr);
    EXPECT_EQ(held.Width(), 0);
}

TEST_F(H264Dec, ExtraBytesAfterACompletePictureStillGiveThePicture) {
    const std::vector<uint8_t> key = ChannelFrames(1).at(0);
    const std::vector<std::vector<uint8_t>> tails{
        std::vector<uint8_t>(64, 0),           // zero padding
        {0, 0, 0, 1, 0x0C, 0xFF, 0xFF, 0x80},  // a filler unit
        {0, 0, 0, 1, 0x0B},                    // end of stream
    };
    for (const std::vector<uint8_t>& tail : tails) {
        std::vector<uint8_t> packet = key;
        packet.insert(packet.end(), tail.begin(), tail.end());
        // The tail's size in the message tells which of the three tails failed.
        ASSERT_TRUE(Decode(packet)) << tail.size();
        EXPECT_EQ(width_, 352);
        EXPECT_TRUE(ShowsChannelColour(CentreOf(picture_, width_, height_), 2));
    }
}

TEST_F(H264Dec, TwoFramesInOnePacketGiveAPictureAndDecodingGoesOn) {
    const auto frames = ChannelFrames(3);
    // A key frame and its first P-frame joined into one packet.
    std::vector<uint8_t> both = frames[0];
    both.insert(both.end(), frames[1].begin(), frames[1].end());
    ASSERT_TRUE(Decode(both));
    EXPECT_TRUE(ShowsChannelColour(CentreOf(picture_, width_, height_), 2));
    // The third frame refers to the earlier ones, so this shows that joining them left the
    // decoder's state intact.
    ASSERT_TRUE(Decode(frames[2]));
    EXPECT_TRUE(ShowsChannelColour(CentreOf(picture_, width_, height_), 2));
}

TEST_F(H264Dec, InputWithoutAPictureFails) {
    const std::vector<uint8_t> garbage(500, 0x5A);
    EXPECT_FALSE(Decode(garbage));
    // Empty input and null data with a nonzero length both fail.
    EXPECT_FALSE(Decode({}));
    EXPECT_FALSE(decoder_.Decode(nullptr, 100, picture_.data(), &size_, &width_, &height_));
    // A P-frame before any key frame has nothing to refer to.
    const auto frames = ChannelFrames(2);
    // A freshly opened decoder that has seen no key frame.
    CH264Dec fresh;
    ASSERT_TRUE(fresh.Open());
    EXPECT_FALSE(fresh.Decode(frames[1].data(), int(frames[1].size()), picture_.data(), &size_,
                              &width_, &height_));
    // The decoder goes on with the next key frame.
    EXPECT_TRUE(Decode(frames[0]));
}

TEST_F(H264Dec, AClosedDecoderDecodesNothing) {
    const std::vector<uint8_t> key = ChannelFrames(1).at(0);
    // Opening a decoder that is already open succeeds, and closing twice is allowed.
    EXPECT_TRUE(decoder_.Open());  // already open
    decoder_.Close();
    decoder_.Close();
    EXPECT_FALSE(decoder_.IsOpen());
    EXPECT_FALSE(Decode(key));
    ASSERT_TRUE(decoder_.Open());
    EXPECT_TRUE(Decode(key));
}

struct RefusedPicture {
    const char* name;
    int width;
    int height;
    int format;
};

class H264DecRefuses : public H264Dec, public testing::WithParamInterface<RefusedPicture> {};

TEST_P(H264DecRefuses, PicturesTheDisplayCannotTake) {
    std::string error;
    const RefusedPicture& p = GetParam();
    const std::vector<uint8_t> still = EncodeStill(p.width, p.height, p.format, &error);
    ASSERT_FALSE(still.empty()) << error;
    EXPECT_FALSE(Decode(still));
    // A refused picture leaves the buffer's first byte unwritten.
    EXPECT_EQ(picture_[0], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, H264DecRefuses,
    testing::Values(RefusedPicture{"FourFourFour", 352, 288, AV_PIX_FMT_YUV444P},
                    RefusedPicture{"FourTwoTwo", 352, 288, AV_PIX_FMT_YUV422P},
                    // 3145728 pixels: more than the 2764800 the buffer holds.
                    RefusedPicture{"LargerThanTheBuffer", 2048, 1536, AV_PIX_FMT_YUV420P}),
    [](const testing::TestParamInfo<RefusedPicture>& param) {
        // The name field becomes the instance's test name.
        return std::string(param.param.name);
    });

TEST(H264DecStill, AFullRangePictureIsTaken) {
    std::string error;
    const std::vector<uint8_t> still = EncodeStill(64, 48, AV_PIX_FMT_YUVJ420P, &error);
    ASSERT_FALSE(still.empty()) << error;
    CH264Dec decoder;
    ASSERT_TRUE(decoder.Open());
    std::vector<uint8_t> picture = PictureBuffer();
    int size = 0, width = 0, height = 0;
    ASSERT_TRUE(
        decoder.Decode(still.data(), int(still.size()), picture.data(), &size, &width, &height));
    EXPECT_EQ(size, 64 * 48 * 3 / 2);
    // The flat grey still is encoded with value 128 in every plane; its centre Y sample must come
    // out within 2 of 128.
    EXPECT_NEAR(picture[24 * 64 + 32], 128, 2);
}

TEST(PictureHelpers, FillPictureWritesYThenVThenU) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 4;
    frame->height = 2;
    // An alignment of 32 lets linesize exceed the width, so the Y rows are filled one linesize at
    // a time.
    ASSERT_GE(av_frame_get_buffer(frame, 32), 0);
    for (int row = 0; row < 2; ++row)
        std::memset(frame->data[0] + row * frame->linesize[0], 'Y', 4);
    // A 4 x 2 picture in 4:2:0 has chroma planes of 2 x 1, two bytes each.
    std::memset(frame->data[1], 'U', 2);
    std::memset(frame->data[2], 'V', 2);

    std::vector<unsigned char> buffer(16, '.');
    int capacity = 11;
    // 8 Y bytes plus 2 + 2 chroma bytes need 12, so a capacity of 11 is refused and the buffer
    // stays untouched.
    EXPECT_FALSE(CDataDec::FillPicture(frame, 4, 2, buffer.data(), &capacity));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(16, '.'));
    capacity = 16;
    ASSERT_TRUE(CDataDec::FillPicture(frame, 4, 2, buffer.data(), &capacity));
    // On success, capacity is replaced by the number of bytes written.
    EXPECT_EQ(capacity, 12);
    // V comes from data[2] and goes before U from data[1], then the four spare bytes stay as they
    // were.
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "YYYYYYYYVVUU....");
    av_frame_free(&frame);
}

TEST(PictureHelpers, PictureSizes) {
    EXPECT_EQ(CDataDec::PictureSize(1920, 1080), 3110400);
    EXPECT_EQ(CDataDec::PictureSize(352, 288), 152064);
    // 3 x 3 gives 9 Y bytes, and each chroma plane rounds up to 2 x 2 = 4.
    EXPECT_EQ(CDataDec::PictureSize(3, 3), 9 + 2 * 4);
    // A dimension of zero or below gives a size of 0.
    EXPECT_EQ(CDataDec::PictureSize(0, 288), 0);
    EXPECT_EQ(CDataDec::PictureSize(-2, 2), 0);
}

}  // namespace
