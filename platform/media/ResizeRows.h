// The two row steps of PlaneResizer's two-tap resize, on 8-bit samples.
// Each target sample is (a * (256 - weight) + b * weight + 128) >> 8 of its
// two source samples, whichever step makes it and however, so every way of
// computing a row gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes a row read by ColumnTaps::Pick must hold beyond its last sample: a
// vector step reads 16 from its block's first source sample.
constexpr int kPickedRowPadding = 16;

// Where a target row's samples lie in their source row: each sample's
// first source sample and the weight of the next (of 256). For the vector
// code the samples go in blocks of eight whose pairs all lie within 16
// bytes of the block's first source sample.
class ColumnTaps {
public:
    // False where some block's pairs spread over more than 16 bytes: a row
    // that shrinks to less than about half.
    bool Place(const std::vector<int32_t>& first, const std::vector<int>& weight);

    // One target row from one source row, which holds kPickedRowPadding
    // bytes beyond its last sample. `vectors` uses the processor's byte
    // shuffles where it has them; without, each sample is picked on its own.
    void Pick(const uint8_t* row, uint8_t* to, bool vectors) const;

private:
    void PickEach(const uint8_t* row, size_t from, uint8_t* to) const;
    void PickBlocks(const uint8_t* row, size_t from, uint8_t* to) const;
    void PickBlockPairs(const uint8_t* row, uint8_t* to) const;

    std::vector<int32_t> first_;
    std::vector<int> weight_;            // of the second sample, in 256ths
    std::vector<int32_t> blockStart_;    // each block's first source sample
    std::vector<uint8_t> shuffles_;      // 16 a block: each sample's pair from the start
    std::vector<int16_t> blockWeights_;  // 16 a block: each sample's 256 - weight, weight
};

// `width` samples of two rows blended into `out`, the second weighing
// `weight` of 256.
void BlendRows(const uint8_t* a, const uint8_t* b, int weight, uint8_t* out, int width);
