#include "status/portable/StatusParser.h"
#include "status/portable/StatusBuff.h"
#include "status/portable/StatusClassify.h"
#include "status/portable/StatusTables.h"
#include "portable/TraceSink.h"

#include "StatusReplyBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vig::StatusParser;
using vig::StatusBuff;

namespace {

using vigtest::StatusReply;

using Bytes = std::vector<std::uint8_t>;

// These three stand for the cases that behave differently in RowsAndButtons: the first two are
// read as format 1 but treat buttons differently, and the third is read as format 2.
constexpr std::uint32_t kUsbChannel = 0x4;
constexpr std::uint32_t kCommandChannel = 0x10000005;
constexpr std::uint32_t kRecordChannel = 0x2000001;
// Being negative, it cannot collide with a byte value of 0 to 255. That matters for the error
// field, where 0 is a real code: error 0 gives status 14, whereas an absent error on an idle
// printer gives 21.
constexpr int kAbsent = -1; // a field the reply does not carry

// A parsed buffer as a reply would leave it.
struct ParsedFields {
    int state = kAbsent;
    int error = kAbsent;
    std::vector<std::uint8_t> warnings;
    std::vector<std::uint8_t> inkLevels; // ink 0, 1, ... ; the rest stay 0
};

// Skips the parser, so a test can set up field combinations without composing a reply for them.
// The two bit fields are not computed here; tests that need them call the compute functions on the
// result.
StatusBuff MakeBuffer(const ParsedFields& fields)
{
    StatusBuff buffer;
    // Has to come before the assignments, because absent fields and unused ink slots keep what it
    // sets. The absent-state case and the inks beyond the reply depend on those initial values.
    vig::InitStatusBuff(buffer);
    // Without the check, kAbsent would be cast to 0xFF and look like a state the printer had sent.
    if (fields.state != kAbsent) buffer.byPrinterState = static_cast<std::uint8_t>(fields.state);
    if (fields.error != kAbsent) buffer.byErrorCode = static_cast<std::uint8_t>(fields.error);
    buffer.byWarningCount = static_cast<std::uint8_t>(fields.warnings.size());
    // The loop runs to the vector's own length, so a case must not list more warnings than the
    // buffer has room for. The same holds for the ink levels below.
    for (std::size_t i = 0; i < fields.warnings.size(); ++i) buffer.byWarningCode[i] = fields.warnings[i];
    buffer.byInkCount = static_cast<std::uint8_t>(fields.inkLevels.size());
    for (std::size_t i = 0; i < fields.inkLevels.size(); ++i) buffer.byInkLevel[i] = fields.inkLevels[i];
    return buffer;
}

// The four inks of the reference model: cartridge code, colour code, level.
std::vector<Bytes> FourInks(std::uint8_t black, std::uint8_t cyan = 80, std::uint8_t magenta = 80,
                            std::uint8_t yellow = 80)
{
    // The order of the entries decides the ink's index in the level array and therefore its place
    // in the state bits: black is ink 0, yellow ink 3.
    return {{0x01, 0x00, black}, {0x03, 0x01, cyan}, {0x04, 0x02, magenta}, {0x05, 0x03, yellow}};
}

class RecordingSink : public vig::TraceSink {
public:
    // Each UTF-16 unit is narrowed to one char, which keeps the text intact for ASCII lines such
    // as those compared here.
    void Write(std::u16string_view line) override { lines.emplace_back(line.begin(), line.end()); }
    bool Has(const std::string& text) const
    {
        // Compares whole lines, including the trailing newline, so an expected text without "\n"
        // would not match. Order and repetition of lines are not checked.
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// ---- Tables --------------------------------------------------------------------------------

TEST(StatusTables, HaveTheirRowsAndEndRows)
{
    // The sizes include the end rows. The StatusInfo count of 33 agrees with the search test,
    // which finds the format 0 end row at index 32.
    EXPECT_EQ(vig::StatusCodeTable().size(), 31u);
    EXPECT_EQ(vig::StatusInfoTable().size(), 33u);
    EXPECT_EQ(vig::PictureTable().size(), 16u);
    EXPECT_EQ(vig::CartridgeNameTable().size(), 6u);
    const vig::StatusInfoRow& last = vig::StatusInfoTable().back();
    EXPECT_EQ(last.format, 0);
    EXPECT_EQ(last.statusNo, -1);
    // Every picture key of a StatusInfo row has its picture; every status number of the StatusCode
    // table has a format-1 row.
    for (const vig::StatusInfoRow& row : vig::StatusInfoTable())
        EXPECT_NE(vig::FindPicture(row.pictureKey), nullptr) << row.statusNo;
    // A failed search yields -1 and row 0 is a valid hit, hence the comparison with 0 rather than
    // a test for non-zero.
    for (const vig::StatusCodeRow& row : vig::StatusCodeTable())
        EXPECT_GE(StatusParser::SearchStatusInfo(1, row.statusNo), 0) << row.statusNo;
}

TEST(StatusTables, InkWindowNoneIsMinusOne)
{
    const int row = StatusParser::SearchStatusInfo(1, 14);
    // Stops the test here if the row is missing, since a -1 cast to size_t would index far outside
    // the table.
    ASSERT_GE(row, 0);
    // The table stores "no window" as 65535, the 16-bit pattern of -1, and InkWindowParam has to
    // turn it into a real -1. An ordinary value, like the 1 of status 20, passes through
    // unchanged.
    EXPECT_EQ(vig::StatusInfoTable()[static_cast<std::size_t>(row)].inkWindow, 65535);
    EXPECT_EQ(vig::InkWindowParam(vig::StatusInfoTable()[static_cast<std::size_t>(row)]), -1);
    const int ink = StatusParser::SearchStatusInfo(1, 20);
    EXPECT_EQ(vig::InkWindowParam(vig::StatusInfoTable()[static_cast<std::size_t>(ink)]), 1);
}

// ---- Ink state and warning bits -------------------------------------------------------------

TEST(StatusBits, InkStateBitsPerLevel)
{
    struct Case {
        std::vector<std::uint8_t> levels;
        int inkColorNum;
        std::uint32_t bits;
    };
    // Each ink takes four bits, ink 0 lowest: 1 for level 0, 2 for 0xFE, 4 for 0xFF and 8 for
    // 0xFD. Levels 0xFD, 0xFF, 0xFE, 0 thus give 8 + 0x40 + 0x200 + 0x1000 = 0x1248. Eight inks
    // fill the 32 bits, which is why a count of 10 acts like 8; zero and negative counts give no
    // bits.
    const Case cases[] = {
        {{50, 50, 50, 50}, 4, 0},
        {{0, 50, 50, 50}, 4, 0x1},
        {{50, 0xFE, 50, 50}, 4, 0x20},
        {{50, 50, 0xFF, 50}, 4, 0x400},
        {{50, 50, 50, 0xFD}, 4, 0x8000},
        {{0xFD, 0xFF, 0xFE, 0}, 4, 0x1248},
        // Only the model's inks count; inks it does not list stay out, whatever their level.
        {{50, 50, 50, 50, 0}, 4, 0},
        {{50, 50, 50, 50, 0}, 5, 0x10000},
        {{50, 50, 50, 50, 50, 50, 50, 0xFD, 0}, 8, 0x80000000u},
        {{50, 50, 50, 50, 50, 50, 50, 0xFD, 0}, 10, 0x80000000u}, // at most 8
        {{0, 0}, 0, 0},
        {{0, 0}, -3, 0},
        // Inks beyond those the reply carried read as level 0.
        {{50}, 2, 0x10},
    };
    for (const Case& c : cases) {
        const StatusBuff buffer = MakeBuffer({0, kAbsent, {}, c.levels});
        EXPECT_EQ(vig::ComputeInkStateBits(buffer, c.inkColorNum), c.bits) << c.inkColorNum;
    }
}

TEST(StatusBits, WarningBitsPerCode)
{
    // The low digit of the code, 0 to 7, selects a group of four bits; 0x1x sets bit 0 of it and
    // 0x3x bit 1. So 0x11 gives 0x10, 0x32 gives 0x200, together 0x210. Codes outside these two
    // ranges leave the bits alone.
    const std::pair<std::vector<std::uint8_t>, std::uint32_t> cases[] = {
        {{}, 0},
        {{0x10}, 0x1},
        {{0x17}, 0x10000000},
        {{0x30}, 0x2},
        {{0x37}, 0x20000000},
        {{0x11, 0x32}, 0x210},
        {{0x18, 0x0F, 0x38, 0x2F, 0x20, 0x40}, 0},
    };
    for (const auto& [warnings, bits] : cases)
        EXPECT_EQ(vig::ComputeWarningBits(MakeBuffer({0, kAbsent, warnings, {}})), bits);
}

TEST(StatusBits, WarningChoiceByGroup)
{
    // The group outranks the order of arrival: 0x2x comes before 0x4x, then 0x3x, then 0x1x.
    // Within a group the first one listed wins, and if no group matches, the first warning of the
    // list is taken. An empty list gives -1.
    const std::pair<std::vector<std::uint8_t>, int> cases[] = {
        {{}, -1},
        {{0x41, 0x21}, 0x21},
        {{0x12, 0x45}, 0x45},
        {{0x12, 0x33, 0x46}, 0x46},
        {{0x12, 0x33}, 0x33},
        {{0x05, 0x12, 0x13}, 0x12},
        {{0x55, 0x66}, 0x55},
        {{0x22, 0x23}, 0x22},
    };
    for (const auto& [warnings, chosen] : cases)
        EXPECT_EQ(vig::ChooseWarning(MakeBuffer({0, kAbsent, warnings, {}})), chosen);
}

// ---- GetStatusNo ----------------------------------------------------------------------------

TEST(GetStatusNo, StatusCodeTableRows)
{
    struct Case {
        const char* what;
        ParsedFields fields;
        int statusNo;
    };
    // The cases also pin the precedence. State 10 gives 58 although an error and a warning are
    // present. Error 5 is resolved further by the ink levels, with "not available" ahead of
    // "empty". A warning counts after ChooseWarning has picked one, so 0x10 with 0x20 gives 32,
    // not 20. A warning the table lacks, such as 0x16 while printing, falls back to the state's
    // own number.
    const Case cases[] = {
        {"idle, no error, no warnings", {0, kAbsent, {}, {80, 80, 80, 80}}, 21},
        {"idle with a warning outside the table", {0, kAbsent, {0x50}, {80, 80, 80, 80}}, 9},
        {"error 0", {0, 0, {}, {}}, 14},
        {"error 1", {0, 1, {}, {}}, 18},
        {"error 2", {0, 2, {}, {}}, 34},
        {"paper jam", {0, 4, {}, {}}, 6},
        {"ink out, ink 1 empty", {0, 5, {}, {0, 80, 80, 80}}, 2},
        {"ink out, ink 1 not available", {0, 5, {}, {0xFF, 80, 80, 80}}, 25},
        {"ink out, ink 1 to replace", {0, 5, {}, {0xFE, 80, 80, 80}}, 60},
        {"ink out, ink 1 unrecognised", {0, 5, {}, {0xFD, 80, 80, 80}}, 61},
        {"not available wins over empty", {0, 5, {}, {0, 0xFF, 80, 80}}, 25},
        {"ink out without an ink condition", {0, 5, {}, {80, 80, 80, 80}}, 9},
        {"ink 5 is not the model's", {0, 5, {}, {80, 80, 80, 80, 0}}, 9},
        {"error 6", {0, 6, {}, {}}, 5},
        {"error 16", {0, 16, {}, {}}, 31},
        {"error 18", {0, 18, {}, {}}, 30},
        {"error 26", {0, 26, {}, {}}, 43},
        {"error 41", {0, 41, {}, {}}, 67},
        {"error 42", {0, 42, {}, {}}, 62},
        {"error 55", {0, 55, {}, {}}, 68},
        {"other error", {0, 99, {}, {}}, 9},
        {"state 8", {8, kAbsent, {}, {}}, 19},
        {"state 10", {10, 7, {0x10}, {}}, 58},
        {"printing with warning 0x10", {4, kAbsent, {0x10}, {}}, 20},
        {"warning 0x15", {3, kAbsent, {0x15}, {}}, 20},
        {"warning 0x20", {4, kAbsent, {0x20}, {}}, 32},
        {"warning 0x16 is no table warning", {4, kAbsent, {0x16}, {}}, 1},
        {"chosen warning decides", {2, kAbsent, {0x10, 0x20}, {}}, 32},
        {"state 2", {2, kAbsent, {}, {}}, 11},
        {"state 3", {3, kAbsent, {}, {}}, 11},
        {"state 4", {4, kAbsent, {}, {}}, 1},
        {"state 7", {7, kAbsent, {}, {}}, 10},
        {"unknown state", {5, kAbsent, {}, {}}, 21},
        {"absent state", {kAbsent, kAbsent, {}, {}}, 21},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusParser::GetStatusNo(MakeBuffer(c.fields)), c.statusNo) << c.what;
}

TEST(GetStatusNo, InkColorNumLimitsTheInks)
{
    // The only empty ink is at index 5, so a count of 4 must miss it and give the general 9, while
    // a count of 6 reaches it and gives 2, ink out.
    const StatusBuff buffer = MakeBuffer({0, 5, {}, {80, 80, 80, 80, 80, 0}});
    EXPECT_EQ(StatusParser::GetStatusNo(buffer, 4), 9);
    EXPECT_EQ(StatusParser::GetStatusNo(buffer, 6), 2);
}

TEST(GetStatusNo, TracesTheMatchingRow)
{
    RecordingSink sink;
    // Number 20 is reached by more than one warning code, so the return value alone would not tell
    // which row matched; the traced index does.
    EXPECT_EQ(StatusParser::GetStatusNo(MakeBuffer({4, kAbsent, {0x10}, {}}), 4, &sink), 20);
    EXPECT_TRUE(sink.Has("StatusCode Table index : 19\n"));
}

// ---- SearchStatusInfo -----------------------------------------------------------------------

TEST(SearchStatusInfo, FindsFormatAndNumber)
{
    // Rows are looked up by format and number together: 22 is found under format 2 at index 29,
    // but 14, a format 1 number, is not. A missing number returns -1 instead of the format's end
    // row, which is reached by asking for -1 itself. Format 3 has no end row, so even that fails.
    const struct {
        int format, statusNo, index;
    } cases[] = {
        {1, 14, 0}, {1, 59, 27}, {1, -1, 28}, {2, 22, 29}, {2, -1, 30},
        {0, 1000, 31}, {0, -1, 32}, {1, 99, -1}, {2, 14, -1}, {0, 21, -1}, {3, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusParser::SearchStatusInfo(c.format, c.statusNo), c.index) << c.format << "/" << c.statusNo;
    RecordingSink sink;
    StatusParser::SearchStatusInfo(0, -1, &sink);
    EXPECT_TRUE(sink.Has("StatusInfo Table index : 32\n"));
}

// The row and picture found together are the ones the separate searches find, for every number of
// every format the tables name, the numbers around them and numbers outside every row.
TEST(StatusTables, RowAndPictureFoundTogether)
{
    std::vector<std::pair<int, int>> keys = {{0, 1001}, {1, 1000}, {3, -1}, {-1, 14}, {1, -2}, {1, 1 << 20}};
    for (const vig::StatusInfoRow& row : vig::StatusInfoTable())
        for (const int number : {row.statusNo - 1, row.statusNo, row.statusNo + 1})
            for (const int format : {0, 1, 2}) keys.emplace_back(format, number);
    for (const auto& [format, number] : keys) {
        const int index = StatusParser::SearchStatusInfo(format, number);
        const vig::StatusInfoEntry* entry = vig::StatusInfoEntryOf(format, number);
        ASSERT_EQ(entry != nullptr, index >= 0) << format << "/" << number;
        if (!entry) continue;
        const vig::StatusInfoRow& row = vig::StatusInfoTable()[static_cast<std::size_t>(index)];
        EXPECT_EQ(entry->rowIndex, index) << format << "/" << number;
        EXPECT_EQ(entry->row, &row) << format << "/" << number;
        EXPECT_EQ(entry->picture, vig::FindPicture(row.pictureKey)) << format << "/" << number;
    }
}

// ---- Classification core of the status object -----------------------------------------------

TEST(ClassifyStatus, FormatOfEachChannel)
{
    // The last two channels have no reply format and map to 0. 0x10000004 differs from the
    // accepted 0x10000005 in its last digit, so the match has to be on the whole value.
    const std::pair<std::uint32_t, int> cases[] = {
        {0x4, 1}, {0x10000005, 1}, {0x10010003, 1}, {0x10000003, 1}, {0x2000001, 2}, {0, 0}, {0x10000004, 0},
    };
    for (const auto& [channel, format] : cases) EXPECT_EQ(vig::StatusReplyFormat(channel), format) << channel;
}

// When created is false, ClassifyStatus is expected to return false and the fields after it are
// not compared; such cases fill them with zeros.
struct ClassifyCase {
    const char* what;
    std::uint32_t channel;
    Bytes reply;
    int forced;
    int network;
    int value;
    bool created;
    int statusNo;     // the row's
    int simple;
    int mainButton;
    int subButton;
    bool offlineCheck;
};

TEST(ClassifyStatus, RowsAndButtons)
{
    const Bytes inkOut = StatusReply(0, 5, {}, FourInks(0)); // status 2, main 1612
    const Bytes paperJam = StatusReply(0, 4, {}, FourInks(80)); // status 6, main 1605
    const Bytes mainsOnly = StatusReply(0, 6, {}, {}); // status 5, main 1606 sub 1608
    const Bytes idle = StatusReply(0, kAbsent, {}, FourInks(80)); // status 21
    // After the three letters come entries of tag, length and value: tag 0x01 with one byte 0,
    // then tag 0xFE with one byte 22, the status number. recordNone has no 0xFE entry and so gives
    // no status.
    const Bytes record22 = {'h', 'b', 'm', 0x01, 0x01, 0x00, 0xFE, 0x01, 22};
    const Bytes record5 = {'h', 'b', 'm', 0xFE, 0x01, 5};
    const Bytes recordNone = {'h', 'b', 'm', 0x01, 0x00, 0xFF, 0x00};
    const Bytes garbage = {'@', 'B', 'D', 'C'};
    // A number without a row of its own falls back to the end row of its format, seen as -1:
    // forced 99 gives simple status 12 under format 1, forced 21 on channel 0 gives 11 under
    // format 0. A forced number replaces the one from the reply, but does not rescue a reply that
    // fails to parse or a record without a status.
    const ClassifyCase cases[] = {
        {"usb, value 1 keeps the main button", kUsbChannel, inkOut, 0, 0, 1, true, 2, 10, 1612, 0, false},
        {"usb, value 0 gives stop", kUsbChannel, inkOut, 0, 0, 0, true, 2, 10, 1601, 0, false},
        {"command channel keeps it", kCommandChannel, inkOut, 0, 0, 0, true, 2, 10, 1612, 0, false},
        {"command channel over the network", kCommandChannel, inkOut, 0, 1, 1, true, 2, 10, 1612, 0, false},
        {"network with value 0", kCommandChannel, inkOut, 0, 1, 0, true, 2, 10, 1601, 0, false},
        {"discharge paper becomes stop", kUsbChannel, paperJam, 0, 0, 1, true, 6, 5, 1601, 0, false},
        {"discharge paper kept locally", kCommandChannel, paperJam, 0, 0, 1, true, 6, 5, 1605, 0, false},
        {"sub button cleared", 0x10010003, mainsOnly, 0, 0, 1, true, 5, 3, 1606, 0, false},
        {"sub button kept locally", kCommandChannel, mainsOnly, 0, 0, 1, true, 5, 3, 1606, 1608, false},
        {"idle", kUsbChannel, idle, 0, 0, 1, true, 21, 11, 1601, 0, false},
        {"forced number without a row", kUsbChannel, idle, 99, 0, 1, true, -1, 12, 1601, 0, false},
        {"forced 1000 on channel 0", 0, {}, 1000, 0, 0, true, 1000, 1, 1600, 0, false},
        {"forced 21 on channel 0", 0, {}, 21, 0, 0, true, -1, 11, 1600, 0, false},
        {"forced 22 on the status channel", kUsbChannel, {}, 22, 0, 0, true, 22, 14, 1601, 0, false},
        {"forced 16 on the status channel", kUsbChannel, {}, 16, 0, 0, true, 16, 12, 1601, 0, false},
        {"close button is never changed", kUsbChannel, {}, 11, 1, 0, true, 11, 999, 1600, 0, false},
        {"offline status asks for a job", kUsbChannel, {}, 59, 1, 0, true, 59, 12, 1600, 1614, true},
        {"no reply, no number", kUsbChannel, {}, 0, 0, 1, true, -1, 12, 1601, 0, false},
        {"reply on a channel of no format", 0x77, idle, 0, 0, 1, true, -1, 11, 1600, 0, false},
        {"record reply", kRecordChannel, record22, 0, 0, 1, true, 22, 11, 1601, 0, false},
        {"record reply of another number", kRecordChannel, record5, 0, 0, 1, true, -1, 11, 1601, 0, false},
        {"record reply without a status", kRecordChannel, recordNone, 0, 0, 1, false, 0, 0, 0, 0, false},
        {"record without status, forced", kRecordChannel, recordNone, 22, 0, 1, false, 0, 0, 0, 0, false},
        {"unparsable reply", kUsbChannel, garbage, 0, 0, 1, false, 0, 0, 0, 0, false},
        {"unparsable reply, forced", kUsbChannel, garbage, 16, 0, 1, false, 0, 0, 0, 0, false},
    };
    for (const ClassifyCase& c : cases) {
        // An exact-size copy, so ASan sees any read past the reply.
        std::unique_ptr<std::uint8_t[]> copy;
        // An empty reply is passed as a null pointer with length 0, which is how the forced-number
        // cases without a reply reach ClassifyStatus.
        if (!c.reply.empty()) {
            copy = std::make_unique<std::uint8_t[]>(c.reply.size());
            std::copy(c.reply.begin(), c.reply.end(), copy.get());
        }
        vig::StatusRequest request;
        request.channel = c.channel;
        request.reply = copy.get();
        request.length = c.reply.size();
        request.forcedStatus = c.forced;
        request.networkFlag = c.network;
        request.value = c.value;
        vig::StatusClassification out;
        // Fatal on a mismatch, because the checks below would otherwise read a result that was not
        // filled as expected.
        ASSERT_EQ(vig::ClassifyStatus(request, out, nullptr), c.created) << c.what;
        if (!c.created) continue;
        EXPECT_EQ(out.row.statusNo, c.statusNo) << c.what;
        EXPECT_EQ(out.row.simpleStatusNo, c.simple) << c.what;
        EXPECT_EQ(out.row.mainButton, c.mainButton) << c.what;
        EXPECT_EQ(out.row.subButton, c.subButton) << c.what;
        EXPECT_EQ(out.needsOfflineJobCheck, c.offlineCheck) << c.what;
        // A parsed buffer is expected just for format 1 with a reply. Record replies, forced
        // numbers without a reply and channels of no format leave it unset.
        EXPECT_EQ(out.hasBuffer, out.format == 1 && !c.reply.empty()) << c.what;
        EXPECT_TRUE(out.hasPicture) << c.what;
        EXPECT_EQ(out.picture.key, out.row.pictureKey) << c.what;
    }
}

TEST(ClassifyStatus, FillsBitsPictureAndTrace)
{
    // Ink 0 is empty (0x1), ink 1 not available (0x40) and ink 3 unrecognised (0x8000), giving
    // 0x8041. Not available wins over empty, so the status is 25. The warnings add their bits but
    // do not affect the number, since the error decides it.
    const Bytes reply = StatusReply(0, 5, {0x11, 0x32}, FourInks(0, 'n', 80, 'i')); // levels 0, 0xFF, 80, 0xFD
    vig::StatusRequest request;
    request.channel = kCommandChannel;
    request.reply = reply.data();
    request.length = reply.size();
    request.value = 1;
    vig::StatusClassification out;
    RecordingSink sink;
    ASSERT_TRUE(vig::ClassifyStatus(request, out, &sink));
    EXPECT_EQ(out.statusNo, 25);
    EXPECT_EQ(out.buffer.dwInkStateBits, 0x8041u);
    EXPECT_EQ(out.buffer.dwWarningBits, 0x210u);
    EXPECT_EQ(out.row.detailId, 3029);
    EXPECT_EQ(out.picture.group, 512);
    EXPECT_EQ(out.picture.pictureId, 761);
    EXPECT_TRUE(sink.Has("StatusNo : 25\n"));
    EXPECT_TRUE(sink.Has("StatusCode Table index : 5\n"));
    EXPECT_TRUE(sink.Has("StatusInfo Table index : 5\n"));
    EXPECT_FALSE(sink.Has("Button info changing\n"));

    // Only the channel changes, so the button trace that now appears comes from the channel rule:
    // the same reply keeps its buttons on the command channel.
    request.channel = kUsbChannel;
    sink.lines.clear();
    ASSERT_TRUE(vig::ClassifyStatus(request, out, &sink));
    EXPECT_TRUE(sink.Has("Button info changing\n"));
}

TEST(ClassifyStatus, InkColorNumReachesTheStatus)
{
    // The empty ink is third in the reply but has colour code 4. Its bit is expected at 0x100, the
    // group of index 2, so the position in the reply counts and not the colour code.
    const Bytes reply = StatusReply(0, 5, {}, {{0x01, 0x00, 80}, {0x03, 0x01, 80}, {0x06, 0x04, 0}});
    vig::StatusRequest request;
    request.channel = kUsbChannel;
    request.reply = reply.data();
    request.length = reply.size();
    vig::StatusClassification out;
    request.inkColorNum = 2;
    ASSERT_TRUE(vig::ClassifyStatus(request, out, nullptr));
    EXPECT_EQ(out.statusNo, 9);
    EXPECT_EQ(out.buffer.dwInkStateBits, 0u);
    request.inkColorNum = 3;
    ASSERT_TRUE(vig::ClassifyStatus(request, out, nullptr));
    EXPECT_EQ(out.statusNo, 2);
    EXPECT_EQ(out.buffer.dwInkStateBits, 0x100u);
}

// ---- Status message ink positions -----------------------------------------------------------

TEST(StatusMessage, InkPositionsPerDetailText)
{
    struct Case {
        int detail;
        std::uint32_t inkBits;
        std::uint32_t warningBits;
        bool templated;
        unsigned positions;
    };
    // Each detail text looks at its own condition bits per ink. 3026 takes 2, 4 and 8 but not 1,
    // so 0x8421 drops ink 0 and gives 0b1110. 3051 and 3052 read the warning bits instead, bit 0
    // and bit 1 of each group, and drop an ink whose state has the 8 bit. Text 3006 lists no inks,
    // even with every bit set.
    const Case cases[] = {
        {3006, 0xFFFFFF, 0xFFFFFF, false, 0},
        {3024, 0x000001, 0, true, 0b000001},
        {3024, 0x000020, 0, true, 0b000010},
        {3029, 0x000400, 0, true, 0b000100},
        {3032, 0x008000, 0, true, 0},
        {3047, 0x421000, 0, true, 0b111000},
        {3024, 0x1000000, 0, true, 0}, // position 6 is never listed
        {3026, 0x000001, 0, true, 0},
        {3026, 0x008421, 0, true, 0b1110},
        {3051, 0, 0x000011, true, 0b11},
        {3051, 0x000008, 0x000011, true, 0b10}, // unrecognised cartridge left out
        {3051, 0, 0x000022, true, 0},
        {3052, 0, 0x000022, true, 0b11},
        {3052, 0x000080, 0x000022, true, 0b01},
        {3103, 0x008888, 0, true, 0b1111},
        {3103, 0x007777, 0, true, 0},
    };
    for (const Case& c : cases) {
        const vig::InkPositionChoice choice = vig::ChooseInkPositions(c.detail, c.inkBits, c.warningBits);
        EXPECT_EQ(choice.templated, c.templated) << c.detail;
        EXPECT_EQ(choice.positions, c.positions) << c.detail << " " << std::hex << c.inkBits;
    }
}

TEST(StatusMessage, CartridgeNameRowBySlotAndCode)
{
    const struct {
        int slot;
        unsigned code;
        int stringId; // 0: none
    } cases[] = {
        {0, 1, 4150}, {1, 3, 4151}, {2, 6, 4152}, {3, 4, 4153}, {4, 7, 4154}, {5, 5, 4155},
        {2, 4, 0},    {0, 3, 0},    {6, 1, 0},    {0, 0, 0},
    };
    for (const auto& c : cases) {
        const vig::CartridgeNameRow* row = vig::FindCartridgeName(c.slot, c.code);
        // A missing row is mapped to 0 before comparing, so one expected column covers hits and
        // misses without dereferencing null.
        EXPECT_EQ(row ? row->stringId : 0, c.stringId) << c.slot << "/" << c.code;
    }
    EXPECT_STREQ(vig::InkInfoKeyName(0), "BK");
    EXPECT_STREQ(vig::InkInfoKeyName(6), "LM");
    EXPECT_EQ(vig::InkInfoKeyName(1), nullptr);
}

} // namespace
