#include "decode/H264Dec.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace {

bool IsPlanar420(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}

// Bytes the codec may read past a block's last plane.
constexpr int kBlockPadding = 16 + 64;

// A block's layout for a picture of the frame's size: the Y pitch and rows
// cover what the codec writes beyond the picture, and the chroma pitch, half
// the Y pitch, keeps the codec's row alignment.
struct BlockLayout {
    int pitch = 0, rows = 0;
    int Bytes() const { return pitch * rows + (pitch / 2) * (rows / 2) * 2 + kBlockPadding; }
};

BlockLayout LayoutFor(AVCodecContext* context, const AVFrame* frame) {
    int width = frame->width, height = frame->height;
    int align[AV_NUM_DATA_POINTERS] = {};
    avcodec_align_dimensions2(context, &width, &height, align);
    const int step = 2 * std::max({align[0], align[1], align[2], 1});
    return {(width + step - 1) / step * step, (height + 1) / 2 * 2};
}

// Whether the picture lies in one of the pool's YV12 blocks.
bool InYv12Block(const AVFrame* frame) {
    const int pitch = frame->linesize[0];
    if (pitch <= 0 || frame->linesize[1] * 2 != pitch || frame->linesize[2] * 2 != pitch ||
        frame->data[2] <= frame->data[0] || (frame->data[2] - frame->data[0]) % pitch != 0)
        return false;
    const auto rows = (frame->data[2] - frame->data[0]) / pitch;
    return frame->data[1] == frame->data[2] + (pitch / 2) * (rows / 2);
}

}  // namespace

CH264Dec::CH264Dec() : m_pPacket(av_packet_alloc()) {}

CH264Dec::~CH264Dec() {
    Close();
    av_packet_free(&m_pPacket);
    av_buffer_unref(&m_pPacketBytes);
}

bool CH264Dec::Open() {
    if (IsOpen())
        return true;
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (codec == nullptr || m_pPacket == nullptr)
        return false;
    m_pContext = avcodec_alloc_context3(codec);
    if (m_pContext == nullptr)
        return false;
    // Sixteen channels decode in parallel already, one thread each; frame
    // threads would also hold pictures back by one frame per thread. Frame
    // threading is not even asked for: the codec warns at every open when it
    // is asked for beside our own GetBuffer.
    m_pContext->thread_count = 1;
    m_pContext->thread_type = FF_THREAD_SLICE;
    m_pContext->flags |= AV_CODEC_FLAG_LOW_DELAY;
    m_pContext->opaque = this;
    m_pContext->get_buffer2 = &CH264Dec::GetBuffer;
    m_pFrame = av_frame_alloc();
    if (m_pFrame == nullptr || avcodec_open2(m_pContext, codec, nullptr) < 0) {
        Close();
        return false;
    }
    return true;
}

void CH264Dec::Close() {
    avcodec_free_context(&m_pContext);
    av_frame_free(&m_pFrame);
    // Blocks still held elsewhere stay valid: the pool goes with the last.
    av_buffer_pool_uninit(&m_pPool);
    m_poolBlockSize = 0;
}

int CH264Dec::GetBuffer(AVCodecContext* context, AVFrame* frame, int flags) {
    if (!IsPlanar420(frame->format))
        return avcodec_default_get_buffer2(context, frame, flags);
    auto* self = static_cast<CH264Dec*>(context->opaque);
    return self->TakeBlock(context, frame) ? 0 : AVERROR(ENOMEM);
}

// A new picture size starts a new pool; the old one ends with its last block.
bool CH264Dec::TakeBlock(AVCodecContext* context, AVFrame* frame) {
    const BlockLayout layout = LayoutFor(context, frame);
    if (m_pPool == nullptr || m_poolBlockSize != layout.Bytes()) {
        av_buffer_pool_uninit(&m_pPool);
        m_poolBlockSize = layout.Bytes();
        m_pPool = av_buffer_pool_init(size_t(m_poolBlockSize), nullptr);
        if (m_pPool == nullptr)
            return false;
    }
    frame->buf[0] = av_buffer_pool_get(m_pPool);
    if (frame->buf[0] == nullptr)
        return false;
    uint8_t* y = frame->buf[0]->data;
    uint8_t* v = y + layout.pitch * layout.rows;
    frame->data[0] = y;
    frame->data[2] = v;
    frame->data[1] = v + (layout.pitch / 2) * (layout.rows / 2);
    frame->linesize[0] = layout.pitch;
    frame->linesize[1] = frame->linesize[2] = layout.pitch / 2;
    frame->extended_data = frame->data;
    return true;
}

bool CH264Dec::Decode(const unsigned char* data, int length, unsigned char* out, int* size,
                      int* width, int* height) {
    if (out == nullptr || size == nullptr || width == nullptr || height == nullptr)
        return false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (!DecodePacket(data, length, &pictureWidth, &pictureHeight))
        return false;
    // The codec's planes go straight into the caller's picture: the one copy
    // of a decoded picture, which frees the codec's buffer for its next one.
    int capacity = kPictureBufferSize;
    const bool filled = FillPicture(m_pFrame, pictureWidth, pictureHeight, out, &capacity);
    av_frame_unref(m_pFrame);
    if (!filled)
        return false;
    *size = capacity;
    *width = pictureWidth;
    *height = pictureHeight;
    return true;
}

bool CH264Dec::DecodePicture(const unsigned char* data, int length, CDecodedPicture* picture) {
    if (picture == nullptr || picture->Frame() == nullptr)
        return false;
    int width = 0;
    int height = 0;
    if (!DecodePacket(data, length, &width, &height))
        return false;
    if (!InYv12Block(m_pFrame) || PictureSize(width, height) > kPictureBufferSize) {
        av_frame_unref(m_pFrame);
        return false;
    }
    picture->Reset();
    av_frame_move_ref(picture->Frame(), m_pFrame);
    return true;
}

bool CH264Dec::DecodePacket(const unsigned char* data, int length, int* width, int* height) {
    if (!IsOpen() || data == nullptr || length <= 0 || !SendPacket(data, length))
        return false;
    if (avcodec_receive_frame(m_pContext, m_pFrame) < 0)
        return false;
    if (m_pFrame->width <= 0 || m_pFrame->height <= 0 || !IsPlanar420(m_pFrame->format)) {
        av_frame_unref(m_pFrame);
        return false;
    }
    *width = m_pFrame->width;
    *height = m_pFrame->height;
    return true;
}

bool CH264Dec::SendPacket(const unsigned char* data, int length) {
    if (!FillPacket(data, length))
        return false;
    int result = avcodec_send_packet(m_pContext, m_pPacket);
    if (result == AVERROR(EAGAIN)) {
        // A picture of an earlier frame was never taken (that frame completed
        // two): it is stale now, drop it so the decoder accepts this frame.
        while (avcodec_receive_frame(m_pContext, m_pFrame) >= 0)
            av_frame_unref(m_pFrame);
        result = avcodec_send_packet(m_pContext, m_pPacket);
    }
    av_packet_unref(m_pPacket);
    return result >= 0;
}

// The codec reads past a packet's end, so the bytes cannot stay where the
// caller keeps them. A buffer the codec still refers to is left to it.
bool CH264Dec::FillPacket(const unsigned char* data, int length) {
    const size_t needed = size_t(length) + AV_INPUT_BUFFER_PADDING_SIZE;
    if (m_pPacketBytes == nullptr || !av_buffer_is_writable(m_pPacketBytes) ||
        m_pPacketBytes->size < needed) {
        av_buffer_unref(&m_pPacketBytes);
        m_pPacketBytes = av_buffer_alloc(needed);
        if (m_pPacketBytes == nullptr)
            return false;
    }
    std::memcpy(m_pPacketBytes->data, data, size_t(length));
    std::memset(m_pPacketBytes->data + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_pPacket->buf = av_buffer_ref(m_pPacketBytes);
    if (m_pPacket->buf == nullptr)
        return false;
    m_pPacket->data = m_pPacket->buf->data;
    m_pPacket->size = length;
    return true;
}
