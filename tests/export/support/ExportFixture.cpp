/*
 * Sets up a test's export environment and checks what an export produced. The constructor creates
 * the output and root folders and then points DVR_ROOT at the root folder for the fixture's
 * lifetime; the destructor restores the earlier value or removes the variable. Record turns a
 * recording plan into parsed GOPs. ParamsFor builds extraction parameters from the first GOP's
 * info. ExpectRawCopyOf checks that a copied .dvr/.inx pair holds the recorded GOPs byte for byte.
 */
#include "tests/export/support/ExportFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/export/recording/RecordingGops.h"

ExportFixture::ExportFixture() {
    // The value is copied into savedRoot_ at once, because the setenv below may invalidate the
    // pointer getenv returned.
    if (const char* root = std::getenv("DVR_ROOT")) {
        hadRoot_ = true;
        savedRoot_ = root;
    }
    std::filesystem::create_directories(OutputDir());
    std::filesystem::create_directories(RootDir());
    setenv("DVR_ROOT", RootDir().c_str(), 1);
}

ExportFixture::~ExportFixture() {
    if (hadRoot_)
        setenv("DVR_ROOT", savedRoot_.c_str(), 1);
    else
        unsetenv("DVR_ROOT");
}

std::string ExportFixture::AviName(int channel) const {
    return OutputDir() + "/ch" + std::to_string(channel) + ".avi";
}

std::vector<ParsedGop> ExportFixture::Record(const recgen::RecordingPlan& plan) {
    std::vector<ParsedGop> gops;
    for (std::vector<uint8_t>& bytes : ReadAllGops(MakeRecording(plan, dir_.File("r")))) {
        ParsedGop gop = ParseGop(std::move(bytes));
        EXPECT_GE(gop.version, 0) << "GOP " << gops.size();
        // For versions below 4, each fps entry is halved in place with integer division, so 25
        // becomes 12.
        if (gop.version < 4) {
            for (int& fps : gop.info->fps)
                fps /= 2;
        }
        gops.push_back(std::move(gop));
    }
    // This checks that the parse gave exactly as many GOPs as the plan asked for; the GOPs are
    // returned even when the counts differ.
    EXPECT_EQ(int(gops.size()), plan.gopCount);
    return gops;
}

ExtractParams ExportFixture::ParamsFor(const GopInfo& first, int sampleRate, int sampleBits) const {
    ExtractParams p{};
    p.numChannels = first.channels;
    p.audioRate = sampleRate;
    p.audioBits = sampleBits;
    p.refWidth = first.lastWidth;
    p.refHeight = first.lastHeight;
    // Per-channel entries stop at the smaller of the GOP's channel count and kExtractChannels, and
    // the rest stay zero from p{}. File numbering starts at 1, so index 0 gets ch1.avi; snprintf
    // cuts every path to kExtractPathSize.
    for (int k = 0; k < first.channelCount && k < kExtractChannels; ++k) {
        p.outWidth[k] = first.width[k];
        p.outHeight[k] = first.height[k];
        p.outFps[k] = first.fps[k];
        std::snprintf(p.aviPath[k], kExtractPathSize, "%s", AviName(k + 1).c_str());
        std::snprintf(p.movBase[k], kExtractPathSize, "%s", MovBase(k + 1).c_str());
    }
    std::snprintf(p.dvrPath, kExtractPathSize, "%s/copy.dvr", OutputDir().c_str());
    std::snprintf(p.inxPath, kExtractPathSize, "%s/copy.inx", OutputDir().c_str());
    std::snprintf(p.mosaicPath, kExtractPathSize, "%s", MosaicName().c_str());
    std::snprintf(p.outputDir, kExtractPathSize, "%s", OutputDir().c_str());
    return p;
}

void ExportFixture::ExpectRawCopyOf(const std::vector<ParsedGop>& gops, const std::string& dvr,
                                    const std::string& inx) {
    const std::vector<std::vector<uint8_t>> copied = ReadAllGops({dvr, inx});
    // ASSERT stops the test on a count mismatch, since the loop below indexes both vectors by the
    // same position.
    ASSERT_EQ(copied.size(), gops.size());
    for (std::size_t g = 0; g < copied.size(); ++g) {
        // A copied GOP may be longer than the recorded one, and only its first
        // gops[g].bytes.size() bytes are compared. This size check keeps std::equal from reading
        // past copied[g].
        ASSERT_GE(copied[g].size(), gops[g].bytes.size());
        EXPECT_TRUE(std::equal(gops[g].bytes.begin(), gops[g].bytes.end(), copied[g].begin()))
            << "GOP " << g;
    }
}
