// What the monitoring session reads from its callers and from the printer: the job attribute
// block, the device ID's model and the interval text.

#include "comm/portable/DeviceIdModel.h"
#include "api/portable/JobAttributeBlock.h"
#include "api/portable/TimerText.h"

#include "RecordBlockBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = vigtest::BlockBytes;
using Entry = vigtest::BlockEntry;
using vigtest::PutLe32;

Bytes Block(const std::vector<Entry>& entries, const Bytes& area) { return vigtest::RecordBlockBytes(entries, area); }

// Two things must come together: a byte 7 somewhere in the data area and an entry of type 10. The
// text of the last such entry gives the job ID; a text that does not start with a number gives 0
// and still leaves the job printing to a port file.
TEST(JobAttributeBlock, PortFileNeedsTheMarkAndAnEntryOfTypeTen)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        Bytes area;
        bool portFile;
        std::uint32_t jobId;
    } cases[] = {
        {"mark and entry", {{3, u"1"}, {10, u"42"}}, {0, 7, 0}, true, 42},
        {"the last type-10 entry names the job", {{10, u"5"}, {10, u"77"}}, {7}, true, 77},
        {"no mark", {{10, u"42"}}, {1, 2, 3}, false, 42},
        {"no type-10 entry", {{3, u"42"}}, {7}, false, 0},
        {"entry without data reads zeros", {{10, u""}}, {7}, true, 0},
        {"text that is no number", {{10, u"x12"}}, {7}, true, 0},
        {"blanks and digits then text", {{10, u" 12ab"}}, {7}, true, 12},
    };
    for (const Case& c : cases) {
        const Bytes block = Block(c.entries, c.area);
        const vig::PortFileJob job = vig::ReadJobAttributeBlock(block.data(), block.size());
        EXPECT_EQ(job.printsToPortFile, c.portFile) << c.what;
        // The ID is compared only for port-file rows, so the 42 of the row without a mark is not
        // checked.
        if (c.portFile) EXPECT_EQ(job.jobId, c.jobId) << c.what;
    }
}

TEST(JobAttributeBlock, TheIdTextItselfCanCarryTheMark)
{
    // The job id's text lies in the data area, so a 7 there counts.
    const Bytes block = Block({{10, u"\x07"}}, {});
    // The text is stored in two-byte characters, 07 00 here, and the extra area is empty, so the
    // mark can come from nowhere else.
    EXPECT_TRUE(vig::ReadJobAttributeBlock(block.data(), block.size()).printsToPortFile);
}

TEST(JobAttributeBlock, HostileSizesAndOffsetsAreNeverFollowed)
{
    const Bytes good = Block({{10, u"42"}}, {7});
    // The field is the byte offset of the number to overwrite. A broken total size, table offset
    // or area size rules the port file out, but a broken entry offset or size leaves it in place
    // with job ID 0, since the mark and the type are still readable.
    struct Case {
        const char* what;
        std::size_t field;
        std::uint32_t value;
        bool portFile;
        std::uint32_t jobId;
    } cases[] = {
        {"total size 0 is no block", 0, 0, false, 0},
        {"total size beyond what is there", 0, 0x7FFFFFFF, false, 0},
        {"total size shorter than the header", 0, 8, false, 0},
        {"entry count far beyond the block", 16, 0xFFFFFFFF, true, 42},
        {"data area beyond the block", 20, 0xFFFFFFF0, false, 0},
        {"table offset beyond the block", 4, 0xFFFFFFF0, false, 0},
        {"entry data offset beyond the block", 24, 0xFFFFFFF0, true, 0},
        {"entry data size beyond the block", 28, 0xFFFFFFF0, true, 0},
    };
    for (const Case& c : cases) {
        Bytes block = good;
        PutLe32(block, c.field, c.value);
        const vig::PortFileJob job = vig::ReadJobAttributeBlock(block.data(), block.size());
        EXPECT_EQ(job.printsToPortFile, c.portFile) << c.what;
        if (job.printsToPortFile) EXPECT_EQ(job.jobId, c.jobId) << c.what;
    }
    EXPECT_FALSE(vig::ReadJobAttributeBlock(nullptr, 100).printsToPortFile);
    EXPECT_FALSE(vig::ReadJobAttributeBlock(good.data(), 3).printsToPortFile);
}

TEST(JobAttributeBlock, EntryOutsideTheTableGivesNoJobId)
{
    // Two entries, but the table claims only the first: the second still counts as type 10, and
    // its data is not read.
    Bytes block = Block({{3, u""}, {10, u"42"}}, {7});
    // Entries start at 24 and take 16 bytes, so this table ends at 40, where the second entry
    // begins.
    PutLe32(block, 8, 16);
    // The area size grows with the move, so the area still reaches the block's end and holds the
    // 7.
    PutLe32(block, 20, static_cast<std::uint32_t>(block.size() - 40)); // the data area now starts at 40
    const vig::PortFileJob job = vig::ReadJobAttributeBlock(block.data(), block.size());
    EXPECT_TRUE(job.printsToPortFile);
    EXPECT_EQ(job.jobId, 0u);
}

TEST(DeviceIdModel, ModelTextAndComparison)
{
    // The model is the text between MDL: and the next semicolon; without that semicolon, or with
    // an empty or absent model, the result is undecided and not a mismatch. The whole model must
    // match, so AB-1 does not match AB-12.
    struct Case {
        const wchar_t* deviceId;
        const wchar_t* modelId;
        int result;
    } cases[] = {
        {L"MFG:X;MDL:AB-12;CMD:Y;", L"ab-12", vig::kModelMatches},
        {L"MFG:X;MDL:AB-12;CMD:Y;", L"AB-13", vig::kModelDiffers},
        {L"MFG:X;MDL:AB-12;", L"AB-1", vig::kModelDiffers},
        {L"MFG:X;MDL:AB-12", L"AB-12", vig::kModelUndecided},
        {L"MFG:X;MDL:;", L"AB-12", vig::kModelUndecided},
        {L"", L"AB-12", vig::kModelUndecided},
        {L"MFG:X;CMD:Y;", L"X", vig::kModelUndecided},
        // Only ASCII letters fold.
        {L"MDL:\u00C9X;", L"\u00E9x", vig::kModelDiffers},
        {L"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;CLS:PRINTER;", L"PX-S100", vig::kModelMatches},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::CompareModel(c.deviceId, c.modelId), c.result) << c.deviceId;
}

TEST(TimerText, FirstNumberCounts)
{
    // Blanks before the number are skipped and reading stops at the first character that is no
    // digit. Text without a leading number gives 0, the same as a real 0, and a number too large
    // for an int ends at 2147483647.
    struct Case {
        const wchar_t* text;
        int seconds;
    } cases[] = {
        {L"5,10", 5}, {L"10", 10}, {L" 30", 30}, {L"0", 0}, {L"x5", 0}, {L",5", 0}, {L"7s", 7}, {L"", 0},
        {L"99999999999", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::TimerSeconds(c.text), c.seconds) << c.text;
}

} // namespace
