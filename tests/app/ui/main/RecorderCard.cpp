/*
 * Builds recorder cards for the end-to-end tests. InsertRecorderCard writes an SD image into a
 * folder, lists it as physical drive kCardNumber in a drive table file there, and points
 * kDriveTableVariable at that table. PictureCardPlan produces the GOP plan and the ring size to
 * hand to it.
 */
#include "tests/app/ui/main/RecorderCard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/disk/DriveTableFile.h"
#include "tools/recgen/RecordingWriter.h"

namespace maine2e {

namespace {

constexpr DWORD kCardNumber = 5;

}  // namespace

diskimage::Recording InsertRecorderCard(const std::filesystem::path& folder,
                                        const diskimage::GopPlan& plan, uint64_t ringBytes) {
    diskimage::SdImageOptions card;
    card.imagePath = (folder / "card.img").string();
    // The card is only as large as it must be: indexOffset, then the fixed kSdAreasSize, then
    // ringBytes of ring.
    card.cardSize = card.indexOffset + diskimage::kSdAreasSize + ringBytes;
    card.plan = plan;
    const diskimage::Recording recording = diskimage::WriteSdImage(card);
    DriveTable table;
    table.physical.push_back({kCardNumber, card.imagePath, true});
    const std::string tablePath = (folder / "drives").string();
    EXPECT_TRUE(WriteDriveTableFile(tablePath, table));
    // The third argument 1 overwrites any earlier value, and the variable stays set after this
    // returns.
    setenv(kDriveTableVariable, tablePath.c_str(), 1);
    return recording;
}

diskimage::GopPlan PictureCardPlan(int seconds, uint64_t* ringBytes) {
    recgen::RecordingPlan pictures;
    pictures.gopCount = seconds;
    pictures.audioTracks = 2;
    auto gops = std::make_shared<std::vector<std::vector<uint8_t>>>();
    std::string error;
    EXPECT_TRUE(recgen::BuildRecordingGops(pictures, gops.get(), &error)) << error;
    diskimage::GopPlan plan;
    plan.count = int(gops->size());
    // The lambda shares ownership of the vector, so the GOPs live as long as any copy of the plan.
    plan.gop = [gops](int i) { return (*gops)[size_t(i)]; };
    uint64_t bytes = 0;
    // For example, 3.5 MiB of GOPs gives (3 + 2) MiB = 5 MiB of ring.
    for (const std::vector<uint8_t>& gop : *gops)
        bytes += gop.size();
    // Whole MiB, with one spare for the sectors each GOP is rounded up to.
    *ringBytes = (bytes / diskimage::kMiB + 2) * diskimage::kMiB;
    return plan;
}

}  // namespace maine2e
