/*
 * Builds container GOPs of real H.264 from one encoder per channel. The constructor takes the
 * picture size from the resolution code and creates the encoders, stopping at the first failure.
 * NextGop asks every encoder for framesPerGop frames, frame index first and channel second, and
 * hands each one with its header fields to a GopBuilder. Any encoder failure returns an empty GOP
 * with error() set.
 */
#include "GopStream.h"

#include "format/CodeTables.h"
#include "tools/recgen/GopBuilder.h"

namespace decode_test {

// Scans codes 0 to 7 for one whose channel count matches. When none matches, 0 comes back, the
// same as a real code 0.
uint32_t ChannelCountCodeOf(int channels) {
    for (uint32_t code = 0; code < 8; ++code) {
        if (ChannelCountOfCode(int(code)) == channels)
            return code;
    }
    return 0;
}

GopStream::GopStream(int channels, uint32_t resolutionCode, int framesPerGop)
    : resolutionCode_(resolutionCode), framesPerGop_(framesPerGop) {
    PictureSize size{};
    PictureSizeOfCode(int(resolutionCode), true, &size);
    // Creation stops once error_ is set, so encoders_ can hold fewer encoders than channels were
    // asked for.
    for (int c = 0; c < channels && error_.empty(); ++c) {
        encoders_.push_back(recgen::H264ChannelEncoder::Create({.channel = c,
                                                                .width = size.width,
                                                                .height = size.height,
                                                                .framesPerGop = framesPerGop},
                                                               &error_));
    }
}

std::vector<uint8_t> GopStream::NextGop() {
    if (!error_.empty())
        return {};
    // The channel count comes from the encoders actually created, not from the constructor
    // argument.
    const int channels = int(encoders_.size());
    recgen::GopBuilder builder({.version = 4, .channelCountCode = ChannelCountCodeOf(channels)});
    for (int k = 0; k < framesPerGop_; ++k) {
        for (int c = 0; c < channels; ++c) {
            recgen::EncodedFrame frame;
            // A failure on any frame throws away the whole GOP built so far.
            if (!encoders_[size_t(c)]->EncodeNext(&frame, &error_))
                return {};
            // Frame numbers count from 1 within the GOP, fps is set to framesPerGop, and frameType
            // is 1 for a key frame and 0 otherwise.
            builder.AddFrame({.channel = uint32_t(c),
                              .frameNumber = uint32_t(k + 1),
                              .resolutionCode = resolutionCode_,
                              .fps = uint32_t(framesPerGop_),
                              .frameType = frame.keyFrame ? 1u : 0u,
                              .data = std::move(frame.data)});
        }
    }
    return builder.Build();
}

}  // namespace decode_test
