// CTextLayer: the burnt-in text lines of an AVI writer, drawn once while
// they stay the same and laid on every picture. The lines are drawn on black
// and on white, which gives each pixel the text's colour and how much of the
// picture shows through it; a picture then has only the 2 x 2 blocks the
// texts touch converted to pixels, blended and converted back. A block the
// texts cover whole comes out the same on every picture, so its samples are
// worked out once. Every other sample keeps its exact value, and a frame
// costs no text drawing and no allocation.
//
// One writer owns one layer and uses it on its own thread, with its overlay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/avi/ColorConvert.h"
#include "export/avi/TextOverlay.h"

namespace oskulo {

class CTextLayer {
public:
    struct Line {
        const wchar_t* text;  // not empty
        int x, y;
    };

    // Draws `count` lines (at most 2) with the overlay, unless the same lines
    // in the same font were drawn last. The overlay must be ready.
    void Prepare(CTextOverlay& overlay, const CColorConvert& convert, const Line* lines, int count);
    // Lays the lines drawn last on a picture of the overlay's size (planar
    // 4:2:0, pitch = width).
    void Apply(const CColorConvert& convert, uint8_t* picture, int width, int height) const;
    // Forgets the lines and frees the layer's memory.
    void Reset();

private:
    // A 2 x 2 block at (x, y), both even, that some picture shows through:
    // the text's colour of its 12 pixel bytes and how much shows through each.
    struct Blend {
        int x, y;
        uint8_t colour[12], through[12];
    };
    // A block the texts cover whole: its samples, whatever the picture.
    struct Fill {
        int x, y;
        uint8_t luma[4], u, v;
    };

    bool SameAsDrawn(const CTextOverlay& overlay, const Line* lines, int count) const;
    // Draws the lines on a background of `shade` and keeps the rows they reach in `kept`.
    void DrawOn(CTextOverlay& overlay, uint8_t shade, std::vector<uint8_t>& kept) const;
    void FindBlocks(const CTextOverlay& overlay, const CColorConvert& convert);

    std::vector<std::wstring> m_texts;
    std::vector<Line> m_lines;                 // their positions; text points into m_texts
    std::vector<std::pair<int, int>> m_bands;  // the rows each line can reach
    int m_fontHeight = 0;
    std::vector<uint8_t> m_onBlack, m_onWhite;  // pixels of the overlay's layout
    std::vector<Blend> m_blends;
    std::vector<Fill> m_fills;
};

}  // namespace oskulo
