/*
 * Keeps one CH264Dec per channel and a CFrameRouter built over pointers to them. Frames reach
 * decoder c - 1 through the router, while DecodePicture indexes the array itself.
 */
#include "decode/DecoderManager.h"

namespace {

std::array<CDataDec*, kMaxChannels> PointersTo(std::array<CH264Dec, kMaxChannels>& decoders) {
    std::array<CDataDec*, kMaxChannels> pointers{};
    for (int c = 0; c < kMaxChannels; ++c)
        pointers[c] = &decoders[c];
    return pointers;
}

}  // namespace

// m_decoders is declared before m_router, so the decoders exist when their addresses are taken.
// The router copies the temporary pointer array before that array ends.
CDecoderManager::CDecoderManager() : m_router(PointersTo(m_decoders).data(), 1) {}

bool CDecoderManager::Create() {
    for (CH264Dec& decoder : m_decoders) {
        if (!decoder.Open())
            return false;
    }
    return true;
}

void CDecoderManager::Destroy() {
    for (CH264Dec& decoder : m_decoders)
        decoder.Close();
}

bool CDecoderManager::DecodePicture(int group, int channel, const unsigned char* data, int length,
                                    CDecodedPicture* picture) {
    if (group != 0 || channel < 1 || channel > kMaxChannels)
        return false;
    // Channel 1 uses m_decoders[0] and channel 16 uses m_decoders[15].
    return m_decoders[std::size_t(channel - 1)].DecodePicture(data, length, picture);
}
