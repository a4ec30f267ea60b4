/*
 * Caches the text lines as 2 x 2 block data that can be laid on every picture cheaply. Prepare
 * does nothing while the lines, positions and font height match the last ones. Otherwise it draws
 * the lines over black and over white, and FindBlocks sorts each block the text changed into an
 * opaque Fill with precomputed luma and chroma, or a Blend with colour and a see-through amount
 * per byte. Apply writes these into a YV12 picture.
 */
#include "export/avi/TextLayer.h"

#include <algorithm>
#include <cstring>

namespace oskulo {
namespace {

// The rows a line drawn at y can reach in a picture of `height` rows: from
// y's even row to past the font and its shadow, also even.
std::pair<int, int> BandOf(int y, int fontHeight, int height) {
    // Example: y 11, fontHeight 20 and height 480 give rows 10 to 35 (end (11 + 25) & ~1 = 36). A
    // negative y starts at row 0.
    const int begin = std::clamp(y, 0, height) & ~1;
    const int end = std::min(height, (std::max(y, 0) + fontHeight + 4 + 1) & ~1);
    return {begin, std::max(begin, end)};
}

}  // namespace

bool CTextLayer::SameAsDrawn(const CTextOverlay& overlay, const Line* lines, int count) const {
    // Texts are compared by content with the owned copies, so new text in a reused caller buffer
    // still causes a redraw.
    if (count != int(m_lines.size()) || overlay.FontHeight() != m_fontHeight)
        return false;
    for (int i = 0; i < count; ++i) {
        if (lines[i].x != m_lines[i].x || lines[i].y != m_lines[i].y ||
            m_texts[std::size_t(i)] != lines[i].text)
            return false;
    }
    return true;
}

void CTextLayer::Prepare(CTextOverlay& overlay, const CColorConvert& convert, const Line* lines,
                         int count) {
    if (SameAsDrawn(overlay, lines, count))
        return;
    m_texts.clear();
    m_lines.clear();
    m_bands.clear();
    m_fontHeight = overlay.FontHeight();
    for (int i = 0; i < count; ++i) {
        m_texts.emplace_back(lines[i].text);
        m_lines.push_back(lines[i]);
        m_bands.push_back(BandOf(lines[i].y, m_fontHeight, overlay.Height()));
    }
    // Pointers are set only after all copies exist, because emplace_back may reallocate m_texts
    // and move the earlier strings.
    for (int i = 0; i < count; ++i)
        m_lines[std::size_t(i)].text = m_texts[std::size_t(i)].c_str();
    m_blends.clear();
    m_fills.clear();
    // With no lines both block lists stay empty, so Apply leaves pictures unchanged.
    if (count == 0)
        return;
    DrawOn(overlay, 0, m_onBlack);
    DrawOn(overlay, 255, m_onWhite);
    FindBlocks(overlay, convert);
}

// Every band is cleared before any line is drawn, so a line reaching into
// another's band is kept whole, as when the lines are drawn one by one.
void CTextLayer::DrawOn(CTextOverlay& overlay, uint8_t shade, std::vector<uint8_t>& kept) const {
    const int pitch = overlay.Pitch();
    // Only band rows of kept are written, and FindBlocks reads no other rows.
    kept.resize(std::size_t(pitch) * std::size_t(overlay.Height()));
    for (const auto& [begin, end] : m_bands)
        std::memset(overlay.Pixels() + std::size_t(begin) * pitch, shade,
                    std::size_t(end - begin) * pitch);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        overlay.Draw(m_lines[i].text, m_lines[i].x, m_lines[i].y, m_bands[i].second);
    for (const auto& [begin, end] : m_bands)
        std::memcpy(kept.data() + std::size_t(begin) * pitch,
                    overlay.Pixels() + std::size_t(begin) * pitch,
                    std::size_t(end - begin) * pitch);
}

// A pixel is touched when the text changed it on either background. A pixel
// shows the text's colour (its value on black) plus the picture scaled by
// what shows through (white less black).
void CTextLayer::FindBlocks(const CTextOverlay& overlay, const CColorConvert& convert) {
    const int pitch = overlay.Pitch(), width = overlay.Width();
    // A row pair is scanned only when both of its rows lie inside a band.
    std::vector<bool> rowPairs(std::size_t(overlay.Height() / 2), false);
    for (const auto& [begin, end] : m_bands)
        for (int y = begin; y + 1 < end; y += 2)
            rowPairs[std::size_t(y / 2)] = true;
    // A block is untouched when all twelve bytes equal the backgrounds, 0 and 255; such blocks go
    // into neither list.
    auto touched = [&](int x, int y) {
        for (int dy = 0; dy < 2; ++dy) {
            const std::size_t at = std::size_t(y + dy) * pitch + std::size_t(x) * 3;
            for (std::size_t k = 0; k < 6; ++k)
                if (m_onBlack[at + k] != 0 || m_onWhite[at + k] != 255)
                    return true;
        }
        return false;
    };
    for (int y = 0; y < int(rowPairs.size()) * 2; y += 2) {
        if (!rowPairs[std::size_t(y / 2)])
            continue;
        for (int x = 0; x + 1 < width; x += 2) {
            if (!touched(x, y))
                continue;
            Blend b{x, y, {}, {}};
            bool covered = true;
            for (std::size_t i = 0; i < 12; ++i) {
                const std::size_t at =
                    std::size_t(y + int(i / 6)) * pitch + std::size_t(x) * 3 + i % 6;
                b.colour[i] = m_onBlack[at];
                // Examples: an opaque byte (200 on both backgrounds) gives 0, and a half shadow (0
                // over black, 128 over white) gives 128.
                b.through[i] = uint8_t(std::max(0, m_onWhite[at] - m_onBlack[at]));
                covered = covered && b.through[i] == 0;
            }
            if (!covered) {
                m_blends.push_back(b);
                continue;
            }
            // Fully opaque blocks are converted once here, so Apply only copies them.
            Fill f{x, y, {}, 0, 0};
            convert.PixelsToBlock(b.colour, f.luma, f.u, f.v);
            m_fills.push_back(f);
        }
    }
}

void CTextLayer::Apply(const CColorConvert& convert, uint8_t* picture, int width,
                       int height) const {
    uint8_t* const u = picture + width * height;
    uint8_t* const v = u + (width / 2) * (height / 2);
    for (const Fill& f : m_fills) {
        // The block's chroma sample: x 10, y 20 and width 640 give 10 * 320 + 5 = 3205.
        const std::size_t c = std::size_t(f.y / 2) * (width / 2) + std::size_t(f.x / 2);
        uint8_t* top = picture + std::size_t(f.y) * width + f.x;
        std::copy_n(f.luma, 2, top);
        std::copy_n(f.luma + 2, 2, top + width);
        u[c] = f.u;
        v[c] = f.v;
    }
    for (const Blend& b : m_blends) {
        const std::size_t c = std::size_t(b.y / 2) * (width / 2) + std::size_t(b.x / 2);
        uint8_t* top = picture + std::size_t(b.y) * width + b.x;
        uint8_t luma[4] = {top[0], top[1], top[width], top[width + 1]};
        uint8_t pixels[12];
        convert.BlockToPixels(luma, u[c], v[c], pixels);
        for (std::size_t i = 0; i < 12; ++i)
            pixels[i] = uint8_t(b.colour[i] + (pixels[i] * b.through[i] + 127) / 255);
        convert.PixelsToBlock(pixels, luma, u[c], v[c]);
        std::copy_n(luma, 2, top);
        std::copy_n(luma + 2, 2, top + width);
    }
}

void CTextLayer::Reset() {
    m_texts.clear();
    m_lines.clear();
    m_bands.clear();
    m_fontHeight = 0;
    // With m_fontHeight 0, SameAsDrawn fails for any overlay whose font height is not 0.
    m_onBlack = {};
    m_onWhite = {};
    m_blends = {};
    m_fills = {};
}

}  // namespace oskulo
