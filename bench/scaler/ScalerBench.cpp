// What drawing one decoded picture into a pane costs on one thread, step by
// step: SurfaceScaler's resize of the YV12 picture to the pane's size (by
// our own resizer or by swscale, whichever it takes for the sizes), and
// its conversion into window-sized 32-bit pixels, for the picture and pane
// sizes of the playback layouts. Prints milliseconds per picture for each
// step; nothing is asserted. The figures to compare against decoding alone
// (bench_decode) and against playback as a whole (bench_playback).
// Usage: bench_scaler [pictures per case].
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/media/Align.h"
#include "platform/media/SurfaceScaler.h"

namespace {

struct Case {
    const char* name;
    int width, height;          // the picture
    int paneWidth, paneHeight;  // where it is drawn
    int windowWidth;            // the window's pixels the pane lies in
};

// A noisy picture laid out as the decoder's blocks are: Y, then V, then U,
// rows 32-byte aligned.
struct Picture {
    Picture(int w, int h) : width(w), height(h), pitch(AlignUp(w, 32)) {
        bytes.resize(size_t(pitch) * h * 3 / 2);
        std::mt19937 random(7);
        std::generate(bytes.begin(), bytes.end(), [&] { return uint8_t(random()); });
    }
    ScalerSource Source() const {
        const uint8_t* v = bytes.data() + size_t(pitch) * height;
        const uint8_t* u = v + size_t(pitch / 2) * (height / 2);
        return {bytes.data(), v, u, pitch, pitch / 2, width, height, true};
    }
    int width, height, pitch;
    std::vector<uint8_t> bytes;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Run(const Case& c, int pictures) {
    const Picture picture(c.width, c.height);
    std::vector<uint32_t> window(size_t(c.windowWidth) * c.paneHeight);
    SurfaceScaler scaler;
    if (!scaler.Resize(picture.Source(), c.paneWidth, c.paneHeight) || !scaler.ConvertsInPlace()) {
        std::printf("%s: not measured (the scaler cannot convert in place)\n", c.name);
        return;
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < pictures; ++i)
        scaler.Resize(picture.Source(), c.paneWidth, c.paneHeight);
    const double resize = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < pictures; ++i)
        scaler.ConvertInto(reinterpret_cast<uint8_t*>(window.data()), c.windowWidth * 4);
    const double convert = Seconds(start);
    std::printf("%s: resize %.3f ms, conversion into the window %.3f ms per picture\n", c.name,
                resize * 1e3 / pictures, convert * 1e3 / pictures);
}

}  // namespace

int main(int argc, char** argv) {
    const int pictures = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const Case cases[] = {
        {"352x288 into a 16-pane 1280x720 window (320x180)", 352, 288, 320, 180, 1280},
        {"352x288 alone in a 1280x720 window (1280x720)", 352, 288, 1280, 720, 1280},
        {"704x576 into a 4-pane 1280x720 window (640x360)", 704, 576, 640, 360, 1280},
        {"1920x1080 into a 16-pane 1920x1080 window (480x270)", 1920, 1080, 480, 270, 1920},
        {"1920x1080 into a 4-pane 1280x720 window (640x360)", 1920, 1080, 640, 360, 1280},
    };
    for (const Case& c : cases)
        Run(c, pictures);
    return 0;
}
