/*
 * Computes the two row steps of the two-tap resize. At run time it picks 32-byte shuffles, 16-byte
 * shuffles or one sample at a time, and each path gives the same bytes as Blend. ColumnTaps::Place
 * must run before Pick: it splits the target row into blocks of eight samples and keeps, for each
 * block, its first source sample, the shuffle indices for each sample's pair and the pair's
 * weights. Samples that fill no whole block, and BlendRows' tail, go one at a time.
 */
#include "platform/media/ResizeRows.h"

#include <immintrin.h>

#include <cstring>

namespace {

constexpr size_t kBlock = 8;  // target samples a block

// Rounds to nearest. For example, a = 100, b = 200 and weight = 64 give (19200 + 12800 + 128) >> 8
// = 125.
inline uint8_t Blend(int a, int b, int weight) {
    return uint8_t((a * (256 - weight) + b * weight + 128) >> 8);
}

// What the processor has: 16-byte shuffles, and 32-byte ones too.
enum class Shuffles { kNone, k16, k32 };

// The processor is probed only on the first call; later calls return the kept answer.
Shuffles ProcessorShuffles() {
    static const Shuffles has = __builtin_cpu_supports("avx2")    ? Shuffles::k32
                                : __builtin_cpu_supports("ssse3") ? Shuffles::k16
                                                                  : Shuffles::kNone;
    return has;
}

// 16 or 32 samples, as bytes and widened.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));
using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Words32 = uint16_t __attribute__((vector_size(64)));

// A vector's worth of samples of two rows at a time, as many as `width`
// holds whole; every term fits 16 bits. Returns how many it blended.
template <typename Bytes, typename Words>
__attribute__((always_inline)) inline int BlendVectors(const uint8_t* a, const uint8_t* b,
                                                       int weight, uint8_t* out, int width) {
    constexpr int lanes = int(sizeof(Bytes));
    const Words first = Words{} + uint16_t(256 - weight), second = Words{} + uint16_t(weight);
    int x = 0;
    for (; x + lanes <= width; x += lanes) {
        Bytes fromA, fromB;
        std::memcpy(&fromA, a + x, sizeof fromA);
        std::memcpy(&fromB, b + x, sizeof fromB);
        // Each lane's sum is at most 255 * 256 + 128 = 65408, so the 16-bit lanes never overflow
        // and the result matches Blend.
        const Words sums = __builtin_convertvector(fromA, Words) * first +
                           __builtin_convertvector(fromB, Words) * second + 128;
        const Bytes blended = __builtin_convertvector(sums >> 8, Bytes);
        std::memcpy(out + x, &blended, sizeof blended);
    }
    return x;
}

// Compiled for AVX2 on its own so its 32-byte vectors use AVX2 instructions; it is called only
// where ProcessorShuffles found them.
__attribute__((target("avx2"))) int BlendWide(const uint8_t* a, const uint8_t* b, int weight,
                                              uint8_t* out, int width) {
    return BlendVectors<Bytes32, Words32>(a, b, weight, out, width);
}

inline void StoreBlock(uint64_t bytes, size_t block, uint8_t* to) {
    std::memcpy(to + block * kBlock, &bytes, kBlock);
}

}  // namespace

bool ColumnTaps::Place(const std::vector<int32_t>& first, const std::vector<int>& weight) {
    first_ = first;
    weight_ = weight;
    // Trailing samples that fill no block of eight get no block entries; PickEach handles them.
    const size_t blocks = first.size() / kBlock;
    blockStart_.assign(blocks, 0);
    shuffles_.assign(blocks * 16, 0);
    blockWeights_.assign(blocks * 16, 0);
    for (size_t b = 0; b < blocks; ++b) {
        const size_t i0 = b * kBlock;
        const int32_t start = first[i0];
        // A block's bytes run from its first sample to its last sample's second. With a start of
        // 0, a last first of 14 spans 16 bytes and fits, while 15 spans 17 and makes Place fail.
        if (first[i0 + kBlock - 1] + 2 - start > 16)
            return false;
        blockStart_[b] = start;
        for (size_t k = 0; k < kBlock; ++k) {
            // Indices are relative to the block's start, so the shuffle picks them from the 16
            // bytes loaded there.
            shuffles_[b * 16 + 2 * k] = uint8_t(first[i0 + k] - start);
            shuffles_[b * 16 + 2 * k + 1] = uint8_t(first[i0 + k] - start + 1);
            // Weights are stored as 256 - weight, then weight, in the same order the shuffle lays
            // out each pair. One multiply-add per pair then gives Blend's unrounded sum.
            blockWeights_[b * 16 + 2 * k] = int16_t(256 - weight[i0 + k]);
            blockWeights_[b * 16 + 2 * k + 1] = int16_t(weight[i0 + k]);
        }
    }
    return true;
}

void ColumnTaps::PickEach(const uint8_t* row, size_t from, uint8_t* to) const {
    for (size_t x = from; x < first_.size(); ++x)
        to[x] = Blend(row[first_[x]], row[first_[x] + 1], weight_[x]);
}

// Blocks from `from` on, one at a time: its 16 bytes, each sample's pair
// shuffled out of them into 16-bit lanes, multiplied by its weights and
// summed in pairs.
__attribute__((target("ssse3"))) void ColumnTaps::PickBlocks(const uint8_t* row, size_t from,
                                                             uint8_t* to) const {
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi32(128);
    const size_t blocks = blockStart_.size();
    for (size_t b = from; b < blocks; ++b) {
        // This 16-byte load from the block's start is why the row must hold kPickedRowPadding
        // bytes beyond its last sample.
        const __m128i window =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + blockStart_[b]));
        const __m128i pairs = _mm_shuffle_epi8(
            window, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&shuffles_[b * 16])));
        const auto* weights = reinterpret_cast<const __m128i*>(&blockWeights_[b * 16]);
        // The low eight shuffled bytes, widened, hold samples 0 to 3's pairs, and the multiply-add
        // turns them into four 32-bit sums. The high half does samples 4 to 7.
        const __m128i low =
            _mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), _mm_loadu_si128(weights));
        const __m128i high =
            _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), _mm_loadu_si128(weights + 1));
        // Adding 128 and shifting by 8 is Blend's rounding. Results never exceed 255, so both
        // packs keep them unchanged.
        const __m128i words = _mm_packs_epi32(_mm_srli_epi32(_mm_add_epi32(low, round), 8),
                                              _mm_srli_epi32(_mm_add_epi32(high, round), 8));
        StoreBlock(uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(words, zero))), b, to);
    }
    PickEach(row, blocks * kBlock, to);
}

// Two blocks at a time, one in each 16-byte half, as PickBlocks does one.
__attribute__((target("avx2"))) void ColumnTaps::PickBlockPairs(const uint8_t* row,
                                                                uint8_t* to) const {
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi32(128);
    const size_t blocks = blockStart_.size();
    size_t b = 0;
    for (; b + 2 <= blocks; b += 2) {
        const auto* first = reinterpret_cast<const __m128i*>(row + blockStart_[b]);
        const auto* second = reinterpret_cast<const __m128i*>(row + blockStart_[b + 1]);
        // AVX2 shuffles each 16-byte half separately, so block b's window goes in the low half and
        // b + 1's in the high. Their 32 shuffle indices lie side by side.
        const __m256i pairs = _mm256_shuffle_epi8(
            _mm256_loadu2_m128i(second, first),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&shuffles_[b * 16])));
        const auto* weights = reinterpret_cast<const __m128i*>(&blockWeights_[b * 16]);
        // In each half the low unpack holds that block's samples 0 to 3, so block b uses weights 0
        // and block b + 1 uses weights 2. The high unpack uses 1 and 3.
        const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi8(pairs, zero),
                                              _mm256_loadu2_m128i(weights + 2, weights));
        const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi8(pairs, zero),
                                               _mm256_loadu2_m128i(weights + 3, weights + 1));
        const __m256i words =
            _mm256_packs_epi32(_mm256_srli_epi32(_mm256_add_epi32(low, round), 8),
                               _mm256_srli_epi32(_mm256_add_epi32(high, round), 8));
        const __m256i bytes = _mm256_packus_epi16(words, zero);
        StoreBlock(uint64_t(_mm_cvtsi128_si64(_mm256_castsi256_si128(bytes))), b, to);
        StoreBlock(uint64_t(_mm_cvtsi128_si64(_mm256_extracti128_si256(bytes, 1))), b + 1, to);
    }
    // An odd last block and the trailing samples go to PickBlocks.
    PickBlocks(row, b, to);
}

void ColumnTaps::Pick(const uint8_t* row, uint8_t* to, bool vectors) const {
    const Shuffles shuffles = vectors ? ProcessorShuffles() : Shuffles::kNone;
    if (shuffles == Shuffles::k32)
        PickBlockPairs(row, to);
    else if (shuffles == Shuffles::k16)
        PickBlocks(row, 0, to);
    else
        PickEach(row, 0, to);
}

void BlendRows(const uint8_t* a, const uint8_t* b, int weight, uint8_t* out, int width) {
    // For a width of 50 on an AVX2 processor, 32 samples go here, 16 to the 16-byte step and the
    // last 2 to the loop. Without AVX2, the 16-byte step does 48.
    int x = ProcessorShuffles() == Shuffles::k32 ? BlendWide(a, b, weight, out, width) : 0;
    x += BlendVectors<Bytes16, Words16>(a + x, b + x, weight, out + x, width - x);
    for (; x < width; ++x)
        out[x] = Blend(a[x], b[x], weight);
}
