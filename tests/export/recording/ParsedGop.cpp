/*
 * Parses a GOP as the export receives it: a zeroed record whose audio pointer aims at the struct's
 * own buffer, with the parser's result kept as version.
 */
#include "tests/export/recording/ParsedGop.h"

#include <cstring>

#include "format/gop/GopParser.h"

ParsedGop ParseGop(std::vector<uint8_t> bytes) {
    ParsedGop gop;
    gop.bytes = std::move(bytes);
    gop.audio.resize(kAudioBufferSize);
    gop.info = std::make_unique<GopInfo>();
    std::memset(gop.info.get(), 0, sizeof(GopInfo));
    gop.info->audioData = gop.audio.data();
    gop.version =
        CGopParser().Parse(gop.bytes.data(), uint32_t(gop.bytes.size()), gop.info.get(), true);
    return gop;
}
