// CDecodedPicture: a decoder's picture left where the decoder wrote it, held
// by reference. The decoder lays each 4:2:0 picture out as one YV12 block
// (the Y plane, then V, then U, each chroma row half the pitch), so the block
// can be drawn from in place; holding it keeps the decoder from reusing it
// while the decoder goes on to the next frames.
//
// Ownership: the holder owns one reference to the picture's buffer, which the
// decoder's buffer pool takes back once the last reference is gone (also
// after the decoder closed). The holder itself is made once and filled again
// for every picture: nothing of picture size is allocated per frame.
//
// Threads: one thread at a time per holder.
#pragma once

#include <cstdint>

struct AVFrame;

class CDecodedPicture {
public:
    CDecodedPicture();
    ~CDecodedPicture();
    CDecodedPicture(const CDecodedPicture&) = delete;
    CDecodedPicture& operator=(const CDecodedPicture&) = delete;

    // Null while nothing is held.
    const uint8_t* Data() const;
    int Width() const;
    int Height() const;
    // Bytes from one Y row to the next (chroma rows: half of it).
    int Pitch() const;
    // Rows of the Y plane before V starts (the height and the decoder's
    // padding rows); V and U have half as many.
    int PlaneRows() const;
    // Gives the picture back to its decoder.
    void Reset();

    // For the decoder that fills it.
    AVFrame* Frame() { return m_pFrame; }

private:
    AVFrame* m_pFrame;
};
