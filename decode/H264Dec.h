// CH264Dec, the H.264 decoder of one channel, on the codec library's
// send/receive decoding.
//
// One compressed frame goes in, its picture comes out: the context is opened
// for low delay, so a picture leaves the decoder with the frame that completes
// it (the recorder writes no reordered frames). The decoder keeps its
// reference pictures from one GOP to the next until it is closed.
//
// Threads: one thread at a time (the channel's display thread); Open and Close
// only while no display thread runs. Ownership: the decoder owns its codec
// context, frame and packet; the data and out buffers of Decode belong to
// the caller. Decode copies a picture once, from the codec's planes into
// out; DecodePicture copies nothing and hands out the codec's own block.
// Each frame's bytes are copied once, into the decoder's packet buffer.
//
// The codec writes every 4:2:0 picture into one YV12 block (CDecodedPicture
// says how) taken from a pool of blocks of the current size, which lives
// until the decoder is closed and the last picture held is given back.
#pragma once

#include "decode/DataDec.h"
#include "decode/DecodedPicture.h"

struct AVBufferPool;
struct AVBufferRef;
struct AVCodecContext;
struct AVPacket;

class CH264Dec final : public CDataDec {
public:
    // The most a picture may take in out: a 1920 x 1080 picture at two bytes
    // a pixel. Larger pictures are refused.
    static constexpr int kPictureBufferSize = 1920 * 1080 * 2;

    CH264Dec();
    ~CH264Dec() override;
    CH264Dec(const CH264Dec&) = delete;
    CH264Dec& operator=(const CH264Dec&) = delete;

    // Opens an H.264 decoder with one thread. True at once when already open;
    // false when the codec library has no H.264 decoder or it cannot be opened.
    bool Open() override;
    void Close() override;
    // False when closed, for empty input, when the frame gives no picture,
    // when the picture is not planar 4:2:0 (yuv420p or yuvj420p) or does not
    // fit the picture buffer. `out` must hold the picture (PictureSize).
    bool Decode(const unsigned char* data, int length, unsigned char* out, int* size, int* width,
                int* height) override;

    // As Decode, but the picture stays in the codec's block and `picture`
    // holds it (giving back what it held before); on failure `picture` is
    // left as it was.
    bool DecodePicture(const unsigned char* data, int length, CDecodedPicture* picture);

    bool IsOpen() const { return m_pContext != nullptr; }

private:
    // Feeds the whole frame to the codec and takes the picture it completes;
    // on success m_pFrame holds it.
    bool DecodePacket(const unsigned char* data, int length, int* width, int* height);
    bool SendPacket(const unsigned char* data, int length);
    // The frame's bytes, with the codec's zeroed padding after them, in a
    // buffer the packet refers to.
    bool FillPacket(const unsigned char* data, int length);
    // The codec's buffer callback: a YV12 block from the pool for 4:2:0
    // pictures, the codec library's own buffers for anything else.
    static int GetBuffer(AVCodecContext* context, AVFrame* frame, int flags);
    bool TakeBlock(AVCodecContext* context, AVFrame* frame);

    AVCodecContext* m_pContext = nullptr;
    AVFrame* m_pFrame = nullptr;
    AVPacket* m_pPacket = nullptr;
    // The packets' bytes: kept from frame to frame, so that the codec takes a
    // reference to them instead of copying every frame into a fresh
    // allocation; a new one only while the codec still holds the last.
    AVBufferRef* m_pPacketBytes = nullptr;
    AVBufferPool* m_pPool = nullptr;
    int m_poolBlockSize = 0;
};
