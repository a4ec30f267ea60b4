// CManagedFrameDecoder: the display's decoding through the player's decoder
// manager (decode/), which it does not own.
#pragma once

#include "decode/DecoderManager.h"
#include "player/render/FrameDecoder.h"

class CManagedFrameDecoder final : public CFrameDecoder {
public:
    explicit CManagedFrameDecoder(CDecoderManager& decoders) : m_decoders(decoders) {}

    bool DecodePicture(int group, int channel, const unsigned char* data, int length,
                       CDecodedPicture* picture) override {
        return m_decoders.DecodePicture(group, channel, data, length, picture);
    }

private:
    CDecoderManager& m_decoders;
};
