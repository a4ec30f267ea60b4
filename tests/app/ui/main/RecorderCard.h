// A recorder card for the end-to-end tests: a generated SD image in a test's
// folder, named as physical drive 5 by a drive table there that the
// environment points the disk layer at (the caller unsets
// kDriveTableVariable when it ends), so that the main window's card search
// finds it. Its GOPs are test GOPs without pictures, or, from
// PictureCardPlan, the real pictures of the bundled sample's kind.
#pragma once

#include <filesystem>

#include "tools/diskimage/SdImage.h"

namespace maine2e {

// The card of `plan` in `folder`, with room for `ringBytes` of GOPs; what
// was recorded on it. Throws as WriteSdImage does.
diskimage::Recording InsertRecorderCard(const std::filesystem::path& folder,
                                        const diskimage::GopPlan& plan, uint64_t ringBytes);

// `seconds` GOPs of four CIF channels with audio and telemetry, one a
// second, as the sample has them; *ringBytes is the room they take.
diskimage::GopPlan PictureCardPlan(int seconds, uint64_t* ringBytes);

}  // namespace maine2e
