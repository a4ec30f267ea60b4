/*
 * Checks the frame header's byte layout against a table of fields. Each case gives the value set,
 * the 4-byte word offset where it lands, the exact word it alone produces, and what it reads back
 * from a header of all one bits. Set and Get reach bool or uint32_t members through a variant of
 * member pointers, so one table drives single-field round trips, an all-fields round trip and the
 * masking of unlisted bits. A last test checks StartsGop's need for both the magic and a length.
 */
#include "format/FrameHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <type_traits>
#include <variant>

#include "shared/ByteOrder.h"

namespace {

// One listed field: the value it is given, the word at its offset that the
// value alone makes, and what it reads from a header of all one bits.
struct FieldCase {
    const char* name;
    // This is a variant because pal and noSkip are bool members; std::visit in Set and Get picks
    // the member's real type.
    std::variant<uint32_t FrameHeader::*, bool FrameHeader::*> field;
    uint32_t value;
    int offset;
    uint32_t word;
    uint32_t allOnes;
};

// The word column shows placement and allOnes shows width. For example, frameNumber 30 at offset 4
// gives 0x1E000000, so it takes the top byte (allOnes 0xFF) above version's 24 bits (0xFFFFFF).
// Likewise channelCountCode 5 gives 0x50, bits 4 to 7, above channel's bits 0 to 3.
const FieldCase kFields[] = {
    {"version", &FrameHeader::version, 4, 4, 0x4u, 0xFFFFFF},
    {"frameNumber", &FrameHeader::frameNumber, 30, 4, 0x1E000000u, 0xFF},
    {"channel", &FrameHeader::channel, 15, 8, 0xFu, 0xF},
    {"channelCountCode", &FrameHeader::channelCountCode, 5, 8, 0x50u, 0xF},
    {"resolutionCode", &FrameHeader::resolutionCode, 7, 8, 0x700u, 0xF},
    {"time", &FrameHeader::time, 1000000000, 12, 1000000000u, 0xFFFFFFFF},
    {"prevGopLength", &FrameHeader::prevGopLength, 0xFFFFF, 16, 0xFFFFFu, 0xFFFFF},
    {"pal", &FrameHeader::pal, 1, 16, 1u << 23, 1},
    {"frameLength", &FrameHeader::frameLength, 0xABCDE, 20, 0xABCDEu, 0xFFFFF},
    {"sampleBitsCode", &FrameHeader::sampleBitsCode, 3, 20, 3u << 22, 3},
    {"sampleRateCode", &FrameHeader::sampleRateCode, 7, 20, 7u << 25, 7},
    {"audioChannelsCode", &FrameHeader::audioChannelsCode, 5, 20, 5u << 28, 7},
    {"logLength", &FrameHeader::logLength, 0xFFFF, 24, 0xFFFF0000u, 0xFFFF},
    {"frameType", &FrameHeader::frameType, 1, 28, 1u, 3},
    {"fps", &FrameHeader::fps, 31, 28, 31u << 2, 31},
    {"noSkip", &FrameHeader::noSkip, 1, 28, 1u << 16, 1},
    {"gopLength", &FrameHeader::gopLength, 0x12345678, 32, 0x12345678u, 0xFFFFFFFF},
    {"audioLength", &FrameHeader::audioLength, 204800, 36, 204800u, 0xFFFFFFFF},
};

void Set(FrameHeader& h, const FieldCase& c) {
    std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(h.*member)>;
            // Field(c.value) converts to the member's own type, so a bool member gets true from
            // the value 1.
            h.*member = Field(c.value);
        },
        c.field);
}

uint32_t Get(const FrameHeader& h, const FieldCase& c) {
    return std::visit([&](auto member) { return uint32_t(h.*member); }, c.field);
}

TEST(FrameHeader, EachFieldLandsOnItsBitsAndReadsBack) {
    for (const FieldCase& c : kFields) {
        FrameHeader h;
        Set(h, c);
        // The buffer is zeroed so that any word WriteFrameHeader does not touch reads 0 in the
        // per-word check below.
        std::array<uint8_t, kFrameHeaderSize> bytes{};
        WriteFrameHeader(h, bytes.data());
        EXPECT_EQ(LoadU32(&bytes[0]), kFrameMagic) << c.name;
        // Starting at 4 skips the magic word. Every other word must be zero except the one at the
        // field's offset, which proves the field sets no bits in any other word.
        for (int at = 4; at < kFrameHeaderSize; at += 4)
            EXPECT_EQ(LoadU32(&bytes[size_t(at)]), at == c.offset ? c.word : 0u)
                << c.name << " at " << at;
        EXPECT_EQ(Get(ReadFrameHeader(bytes.data()), c), c.value) << c.name;
    }
}

TEST(FrameHeader, AllFieldsTogetherReadBack) {
    FrameHeader h;
    // Setting every field in one header shows that fields sharing a word do not clobber each
    // other. An example is the four at offset 20: frameLength in the low 20 bits, then the bits,
    // rate and channel codes.
    for (const FieldCase& c : kFields)
        Set(h, c);
    std::array<uint8_t, kFrameHeaderSize> bytes{};
    WriteFrameHeader(h, bytes.data());
    const FrameHeader r = ReadFrameHeader(bytes.data());
    EXPECT_EQ(r.magic, kFrameMagic);
    for (const FieldCase& c : kFields)
        EXPECT_EQ(Get(r, c), c.value) << c.name;
}

// Bits not listed are not read: all one bits give each field its own bits only.
TEST(FrameHeader, UnlistedBitsAreNotRead) {
    std::array<uint8_t, kFrameHeaderSize> bytes;
    bytes.fill(0xFF);
    const FrameHeader r = ReadFrameHeader(bytes.data());
    for (const FieldCase& c : kFields)
        EXPECT_EQ(Get(r, c), c.allOnes) << c.name;
}

// A zeroed sector and a sector with the magic alone both fail. With 512 stored in the gopLength
// word at byte 32 it passes, and overwriting the magic with 510 makes it fail again.
TEST(FrameHeader, StartsGopNeedsMagicAndLength) {
    std::array<uint8_t, kSectorSize> sector{};
    EXPECT_FALSE(StartsGop(sector.data()));
    StoreU32(&sector[0], kFrameMagic);
    EXPECT_FALSE(StartsGop(sector.data()));
    StoreU32(&sector[32], 512);
    EXPECT_TRUE(StartsGop(sector.data()));
    StoreU32(&sector[0], 510);
    EXPECT_FALSE(StartsGop(sector.data()));
}

}  // namespace
