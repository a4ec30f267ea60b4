/*
 * Builds fixed-point lookup tables once in the constructor. Conversions between planar 4:2:0
 * pictures and 3-byte pixels, whole, by rectangle or by 2 x 2 block, then use only lookups, shifts
 * and one clamp table.
 */
#include "export/avi/ColorConvert.h"

#include <algorithm>

namespace oskulo {
namespace {

// Each entry is i * factor / 256 in 16.16 fixed point, truncated. With 65.481, entry 255 is
// 4274599, about 65.2 after the shift.
void Fill(std::array<int32_t, 256>& table, double factor) {
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = int32_t(i * 256 * factor);
}

// Centred on 128: entry 128 is 0, and with 104597 (about 1.596 * 65536) entry 255 adds about
// 202.7.
void FillCentred(std::array<int32_t, 256>& table, int32_t factor) {
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = (i - 128) * factor;
}

}  // namespace

CColorConvert::CColorConvert() {
    Fill(m_y65481, 65.481);
    Fill(m_y128553, 128.553);
    Fill(m_y24966, 24.966);
    Fill(m_u37797, 37.797);
    Fill(m_u74203, 74.203);
    Fill(m_uv112, 112.0);
    Fill(m_v93786, 93.786);
    Fill(m_v18214, 18.214);
    FillCentred(m_rv, 104597);
    FillCentred(m_bu, 132201);
    FillCentred(m_gu, 25675);
    FillCentred(m_gv, 53279);
    // 1220944 is 16 * 76309, so luma 16 maps to 0 and each step above it adds about 1.164.
    for (int i = 0; i < 256; ++i)
        m_luma[std::size_t(i)] = i * 76309 - 1220944;
    // Index i holds i - 384 clamped to 0..255, so Clamp takes values from -384 to 639.
    for (int i = 0; i < 1024; ++i)
        m_clamp[std::size_t(i)] = uint8_t(std::clamp(i - 384, 0, 255));
}

void CColorConvert::PictureToPixels(const uint8_t* picture, int width, int height, uint8_t* pixels,
                                    int pitch, int rowBegin, int rowEnd, int colBegin,
                                    int colEnd) const {
    // For 640 x 480, the second plane starts at 307200 and the third at 384000. Rows and columns
    // outside the picture are skipped.
    const uint8_t* second = picture + width * height;
    const uint8_t* third = second + (width / 2) * (height / 2);
    for (int y = std::max(rowBegin, 0); y < std::min(rowEnd, height); ++y) {
        const uint8_t* luma = picture + y * width;
        const uint8_t* u = second + (y / 2) * (width / 2);
        const uint8_t* v = third + (y / 2) * (width / 2);
        const int first = std::max(colBegin, 0);
        uint8_t* out = pixels + y * pitch + first * 3;
        for (int x = first; x < std::min(colEnd, width); ++x, out += 3)
            ToPixel(luma[x], u[x / 2], v[x / 2], out);
    }
}

void CColorConvert::PixelsToBlock(const uint8_t (&pixels)[12], uint8_t (&luma)[4], uint8_t& u,
                                  uint8_t& v) const {
    int sumU = 0;
    int sumV = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t a = pixels[3 * i], b = pixels[3 * i + 1], c = pixels[3 * i + 2];
        // The offsets are added before the shift: a black pixel gives luma 16 and chroma terms of
        // 128.
        luma[i] = uint8_t((m_y65481[a] + m_y128553[b] + m_y24966[c] + 16 * 65536) >> 16);
        sumU += (m_uv112[c] - m_u37797[a] - m_u74203[b] + 128 * 65536) >> 16;
        sumV += (m_uv112[a] - m_v93786[b] - m_v18214[c] + 128 * 65536) >> 16;
    }
    // Each pixel's chroma term is made an integer before summing, and >> 2 averages the four.
    u = uint8_t(std::clamp(sumU >> 2, 0, 255));
    v = uint8_t(std::clamp(sumV >> 2, 0, 255));
}

void CColorConvert::PixelsToPicture(const uint8_t* pixels, int pitch, int width, int height,
                                    uint8_t* picture, int rowBegin, int rowEnd, int colBegin,
                                    int colEnd) const {
    const int cw = width / 2;
    uint8_t* second = picture + width * height;
    uint8_t* third = second + cw * (height / 2);
    const int end = std::min(rowEnd, height);
    // Starts on even rows and columns and converts only whole 2 x 2 blocks. rowBegin 3 starts at
    // row 2, and rowEnd 7 converts rows 0 to 5 and leaves row 6 alone.
    for (int y = std::max(rowBegin, 0) & ~1; y + 1 < end; y += 2) {
        for (int x = std::max(colBegin, 0) & ~1; x + 1 < std::min(colEnd, width); x += 2) {
            uint8_t block[12];
            for (int dy = 0; dy < 2; ++dy)
                std::copy_n(pixels + (y + dy) * pitch + x * 3, 6, block + 6 * dy);
            uint8_t luma[4];
            PixelsToBlock(block, luma, second[(y / 2) * cw + x / 2], third[(y / 2) * cw + x / 2]);
            for (int dy = 0; dy < 2; ++dy)
                std::copy_n(luma + 2 * dy, 2, picture + (y + dy) * width + x);
        }
    }
}

}  // namespace oskulo
