/*
 * Wraps one AVFrame that is allocated with the holder and freed with it. The accessors return null
 * or 0 while the frame holds no data, and Reset drops the frame's buffer references while keeping
 * the frame for reuse.
 */
#include "decode/DecodedPicture.h"

extern "C" {
#include <libavutil/frame.h>
}

CDecodedPicture::CDecodedPicture() : m_pFrame(av_frame_alloc()) {}

CDecodedPicture::~CDecodedPicture() {
    av_frame_free(&m_pFrame);
}

const uint8_t* CDecodedPicture::Data() const {
    return m_pFrame != nullptr ? m_pFrame->data[0] : nullptr;
}

int CDecodedPicture::Width() const {
    return Data() != nullptr ? m_pFrame->width : 0;
}

int CDecodedPicture::Height() const {
    return Data() != nullptr ? m_pFrame->height : 0;
}

int CDecodedPicture::Pitch() const {
    return Data() != nullptr ? m_pFrame->linesize[0] : 0;
}

int CDecodedPicture::PlaneRows() const {
    if (Data() == nullptr)
        return 0;
    // The Y plane's rows come from the distance between the Y and V starts divided by the pitch: a
    // pitch of 1920 with V starting 1920 x 1088 bytes after Y gives 1088.
    return int((m_pFrame->data[2] - m_pFrame->data[0]) / m_pFrame->linesize[0]);
}

void CDecodedPicture::Reset() {
    if (m_pFrame != nullptr)
        av_frame_unref(m_pFrame);
}
