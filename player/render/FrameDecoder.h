// CFrameDecoder: what the display threads decode frames with. The player's
// decoder manager stands behind it (CManagedFrameDecoder); tests put a
// counting decorator in front of it.
//
// Threads: DecodePicture for channel c only from the one display thread
// showing c; different channels at once.
#pragma once

#include "decode/DecodedPicture.h"

class CFrameDecoder {
public:
    virtual ~CFrameDecoder() = default;

    // Decodes one frame of `channel` (1..16) of `group` (0) and has `picture`
    // hold its picture where the decoder wrote it (giving back what it held);
    // false on failure, `picture` then as it was.
    virtual bool DecodePicture(int group, int channel, const unsigned char* data, int length,
                               CDecodedPicture* picture) = 0;
};
