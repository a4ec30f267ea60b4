/*
 * Helpers for the MOV export tests: they read count-prefixed tables out of a box, work out the
 * sample bytes a channel's track should hold from the source GOPs, load and parse a written movie,
 * and drive a CMovWriter through a whole export. ExportMov keeps the writer's order: BeginExport,
 * then StartMovFile for each channel, then every GOP, then FinishMovFile for each channel.
 */
#include "tests/export/mov/MovFixture.h"

#include "format/FrameHeader.h"
#include "tests/export/recording/ParsedGop.h"
#include "tools/recgen/AnnexB.h"

std::vector<std::vector<uint32_t>> TableEntries(const std::vector<uint8_t>& file, const Box& box,
                                                int perEntry, int skip) {
    // The count sits 12 bytes into the box plus skip extra words. Entries follow it as perEntry
    // big-endian 32-bit words each; with perEntry 2 and skip 0, word w of entry i is read at
    // offset + 16 + 4 * (2i + w).
    const size_t countAt = box.offset + 12 + 4 * size_t(skip);
    const uint32_t count = Be32(file, countAt);
    std::vector<std::vector<uint32_t>> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::vector<uint32_t> entry;
        for (int w = 0; w < perEntry; ++w)
            entry.push_back(
                Be32(file, countAt + 4 + 4 * (size_t(i) * size_t(perEntry) + size_t(w))));
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::vector<uint8_t>> ExpectedSamples(const Gops& gops, int channel) {
    std::vector<std::vector<uint8_t>> samples;
    for (const std::vector<uint8_t>& gop : gops) {
        const FrameHeader first = ReadFrameHeader(gop.data());
        // The first header's GOP length, less its audio and log lengths, marks where the run of
        // frames ends.
        const size_t videoEnd = first.gopLength - first.audioLength - first.logLength;
        for (size_t at = 0; at < videoEnd;) {
            const FrameHeader h = ReadFrameHeader(gop.data() + at);
            // Each frame is a 40-byte header followed by frameLength bytes of data.
            const std::span<const uint8_t> data(gop.data() + at + 40, h.frameLength);
            at += 40 + h.frameLength;
            if (int(h.channel) != channel)
                continue;
            std::vector<uint8_t> sample;
            for (std::span<const uint8_t> unit : recgen::SplitNalUnits(data)) {
                const int type = recgen::NalType(unit);
                // Units of types 6, 7 and 8 are left out of the sample.
                if (type == 6 || type == 7 || type == 8)
                    continue;
                // Every kept unit is prefixed with its size as four big-endian bytes.
                for (int shift = 24; shift >= 0; shift -= 8)
                    sample.push_back(uint8_t(unit.size() >> shift));
                sample.insert(sample.end(), unit.begin(), unit.end());
            }
            samples.push_back(sample);
        }
    }
    return samples;
}

Movie ReadMovie(const std::string& base) {
    Movie movie;
    movie.bytes = ReadWholeFile(base + ".mov");
    std::string error;
    EXPECT_TRUE(ParseBoxTree(movie.bytes, &movie.root, &error)) << error;
    movie.moov = movie.root.Find("moov");
    // The static empty box stands in when moov is missing, so callers can dereference moov while
    // the failure is still recorded.
    static const Box kNone;
    if (movie.moov == nullptr) {
        ADD_FAILURE() << base << ".mov has no moov";
        movie.moov = &kNone;
    }
    return movie;
}

int WriteGop(CMovWriter& writer, const std::vector<uint8_t>& gop, int cut) {
    const ParsedGop parsed = ParseGop(gop);
    EXPECT_GE(parsed.version, 0) << "a GOP the extraction sink would not hand on";
    // The writer is given the parsed bytes shortened by cut bytes, while the parsed info is passed
    // unchanged.
    return writer.WriteMovGop(parsed.bytes.data(), int(parsed.bytes.size()) - cut, *parsed.info);
}

void ExportMov(const Gops& gops, const std::vector<int>& channels, const TempDir& dir,
               const SubtitleOptions& options) {
    CMovWriter writer;
    writer.BeginExport(options);
    for (int k : channels)
        ASSERT_EQ(writer.StartMovFile(k, dir.File("ch" + std::to_string(k)).c_str()), 0);
    for (const std::vector<uint8_t>& gop : gops)
        EXPECT_EQ(WriteGop(writer, gop), 0);
    for (int k : channels)
        writer.FinishMovFile(k);
}
