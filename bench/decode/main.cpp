// Decoding speed of the decoder manager on generated recordings: a 4-channel
// 1920 x 1080 stream and a 16-channel 352 x 288 stream, each decoded once on
// one thread and once with one thread per channel, as the display runs them.
// Prints frames per second.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "decode/DecoderManager.h"
#include "format/CodeTables.h"
#include "format/gop/GopParser.h"
#include "tools/recgen/GopBuilder.h"
#include "tools/recgen/H264ChannelEncoder.h"

namespace {

// The fps written into each frame equals this count, so each generated GOP holds one second per
// channel: 4 GOPs give 100 frames per channel.
constexpr int kFramesPerGop = 25;
constexpr int kGops = 4;

// The name is only printed; channels drives every loop, while the two codes go into the GOP
// builder and the picture size lookup.
struct Stream {
    const char* name;
    int channels;
    uint32_t channelCountCode;
    uint32_t resolutionCode;
};

using Gop = std::vector<uint8_t>;

// One encoder per channel lives across all GOPs, so each channel's stream carries on from one GOP
// to the next. On any failure the error is printed and false is returned, with gops possibly
// partly filled.
bool Generate(const Stream& s, std::vector<Gop>* gops) {
    PictureSize size{};
    PictureSizeOfCode(int(s.resolutionCode), true, &size);
    std::string error;
    std::vector<std::unique_ptr<recgen::H264ChannelEncoder>> encoders;
    for (int c = 0; c < s.channels; ++c) {
        encoders.push_back(recgen::H264ChannelEncoder::Create(
            {.channel = c, .width = size.width, .height = size.height}, &error));
        if (!encoders.back()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    for (int g = 0; g < kGops; ++g) {
        // Frames are added frame by frame, every channel's frame k before any frame k + 1, and
        // frame numbers restart at 1 in each GOP.
        recgen::GopBuilder builder({.version = 4, .channelCountCode = s.channelCountCode});
        for (int k = 0; k < kFramesPerGop; ++k) {
            for (int c = 0; c < s.channels; ++c) {
                recgen::EncodedFrame frame;
                if (!encoders[size_t(c)]->EncodeNext(&frame, &error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    return false;
                }
                builder.AddFrame({.channel = uint32_t(c),
                                  .frameNumber = uint32_t(k + 1),
                                  .resolutionCode = s.resolutionCode,
                                  .fps = kFramesPerGop,
                                  .data = std::move(frame.data)});
            }
        }
        gops->push_back(builder.Build());
    }
    return true;
}

// Decodes every frame of `channel` (0-based) of the parsed GOP; the count decoded.
int DecodeChannel(CDecoderManager& manager, const Gop& gop, const GopInfo& info, int channel,
                  std::vector<uint8_t>& picture) {
    int decoded = 0;
    for (int k = 0; k < kFramesPerGop; ++k) {
        int size = 0, width = 0, height = 0;
        // The manager takes 1-based channel numbers, while the parsed offsets and lengths are
        // indexed from 0. The size, width and height it reports are discarded.
        decoded += manager.DecodeFrame(0, channel + 1, gop.data() + info.frameOffset[channel][k],
                                       int(info.frameLength[channel][k]), picture.data(), &size,
                                       &width, &height);
    }
    return decoded;
}

// The timing covers parsing, thread start and join as well as decoding, over all GOPs. One manager
// serves every channel; each channel has its own picture buffer and counter, so parallel workers
// write only their own elements.
double Run(const Stream& s, const std::vector<Gop>& gops, bool threadPerChannel, int* frames) {
    CDecoderManager manager;
    manager.Create();
    CGopParser parser;
    auto info = std::make_unique<GopInfo>();
    std::vector<std::vector<uint8_t>> pictures(size_t(s.channels),
                                               std::vector<uint8_t>(CH264Dec::kPictureBufferSize));
    std::vector<int> decoded(size_t(s.channels), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const Gop& gop : gops) {
        // The GopInfo is cleared before each parse so that nothing from the previous GOP's fields
        // carries over.
        std::memset(info.get(), 0, sizeof(GopInfo));
        parser.Parse(gop.data(), uint32_t(gop.size()), info.get(), false);
        std::vector<std::thread> threads;
        for (int c = 0; c < s.channels; ++c) {
            // The channel is captured by value so each worker keeps its own. Everything else is
            // captured by reference, which holds up because every thread is joined before the next
            // GOP is parsed into *info.
            auto work = [&, c] {
                decoded[size_t(c)] += DecodeChannel(manager, gop, *info, c, pictures[size_t(c)]);
            };
            if (threadPerChannel)
                threads.emplace_back(work);
            else
                work();
        }
        for (std::thread& t : threads)
            t.join();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    *frames = 0;
    for (int d : decoded)
        *frames += d;
    // For example, the first stream's 4 channels x 100 frames = 400 frames, decoded in 2.0 s, give
    // 200 frames/s.
    return *frames / took.count();
}

}  // namespace

int main() {
    // A full run decodes 4 x 100 = 400 frames for the first stream and 16 x 100 = 1600 for the
    // second.
    const Stream streams[] = {{"4 x 1920x1080", 4, 2, 1}, {"16 x 352x288", 16, 5, 6}};
    for (const Stream& s : streams) {
        std::vector<Gop> gops;
        if (!Generate(s, &gops))
            return 1;
        // The same generated GOPs are decoded twice, first on one thread, then with one thread per
        // channel, each time with a fresh manager.
        for (bool parallel : {false, true}) {
            int frames = 0;
            const double fps = Run(s, gops, parallel, &frames);
            std::printf("%-14s %-22s %5d frames  %8.1f frames/s\n", s.name,
                        parallel ? "one thread per channel" : "one thread", frames, fps);
        }
    }
    return 0;
}
