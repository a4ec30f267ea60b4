// A GOP as the export library is handed it: its bytes and the record that the
// player's extraction sink parsed from them (with audio, into a buffer of the
// record's own).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shared/GopRecords.h"

struct ParsedGop {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> audio;     // the record's audio buffer
    std::unique_ptr<GopInfo> info;  // zeroed, then parsed
    int version = -1;               // what the parse returned
};

ParsedGop ParseGop(std::vector<uint8_t> bytes);
