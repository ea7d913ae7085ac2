/*
 * Checks how printer status replies in binary, text and record form are turned into a StatusBuff
 * or a single status number, with malformed input tested as closely as good input. Small builders
 * assemble a reply byte by byte, and Parse hands an exact-size copy of it to
 * StatusParser::ConvertStatusInfo, which picks the binary or the text parser by the header. Record
 * replies take a separate path through ReadRecordStatus and touch no StatusBuff. The parse helpers
 * give each call a new result, so tests share no state and can run in any order. A result of 1
 * means the record is filled, and 0 means it holds its initial values again.
 */
#include "status/portable/StatusParser.h"
#include "status/portable/StatusBuff.h"
#include "portable/Text.h"
#include "portable/TraceSink.h"

#include "StatusReplyBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using vig::StatusParser;
using vig::StatusBuff;

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Test-side reply builders ------------------------------------------------------------------

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Takes a by value so that it can be extended and returned while the caller's vector stays as it
// was.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using vigtest::BinaryReply;

// Adds only the header. The terminating 0x0C or 0xFF is left to the caller, so that cases can
// leave it out, misplace it or put bytes after it.
Bytes TextReply(std::string_view fields) { return FromText(std::string("@BDC ST\r\n") + std::string(fields)); }

// Record reply: magic, then type, length, data records.
class RecordReply {
public:
    // The length is stored in one byte, so data must stay within 255 bytes: 256 would be written
    // as length 0 with the data still following. Returning *this lets records be chained.
    RecordReply& Record(std::uint8_t type, const Bytes& data)
    {
        bytes_.push_back(type);
        bytes_.push_back(static_cast<std::uint8_t>(data.size()));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    // Appends bytes with no length of its own, for records that are cut or lie about their size,
    // such as FE 03 16, which declares three data bytes and has one.
    RecordReply& Raw(const Bytes& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes Build() const { return bytes_; }

private:
    // The magic is there from the start, so replies with a wrong or cut magic have to be made with
    // FromText instead.
    Bytes bytes_ = FromText("hbm");
};

// The parentheses matter: with braces the two arguments would be taken as a list of two elements,
// not as a count and a fill value.
Bytes Repeat(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

// ---- Parsing helpers ---------------------------------------------------------------------------

StatusBuff Initial()
{
    // Uses the parser's own initialiser as the reference for failed parses. The values themselves
    // are pinned down in the InitialValues test, so a change there is noticed once and not hidden
    // here.
    StatusBuff buffer;
    vig::InitStatusBuff(buffer);
    return buffer;
}

// Compares raw bytes, so one check covers fields that no test names; any padding between fields
// has to match as well.
bool SameRecord(const StatusBuff& a, const StatusBuff& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The result starts at -1, which is neither success (1) nor failure (0), so a value that was never
// assigned cannot pass for either.
struct Parsed {
    int result = -1;
    StatusBuff buffer{};
};

// The reply is copied to a block of exactly its size, so any read past it is caught by ASan.
// A failed parse must leave the buffer at its initial values, whatever it held before.
template <class Parse>
Parsed RunParser(const Bytes& reply, Parse parse, vig::TraceSink* trace = nullptr)
{
    const std::size_t size = reply.size();
    // An empty reply still gets a one-byte block, while the size passed on stays 0. The parser
    // then has a valid pointer with nothing it may read.
    auto exact = std::make_unique<unsigned char[]>(size == 0 ? 1 : size);
    // The data() of an empty vector may be null, and memcpy must not be given a null pointer even
    // for zero bytes.
    if (size != 0) std::memcpy(exact.get(), reply.data(), size);
    Parsed parsed;
    // 0xA5 differs from the usual initial values 0 and 0xFF, so a field that the parser forgets to
    // reset shows up in the comparison or in a test's own checks.
    std::memset(&parsed.buffer, 0xA5, sizeof parsed.buffer);
    parsed.result = parse(parsed.buffer, exact.get(), size, trace);
    // EXPECT is used because the ASSERT macros return without a value and so cannot be used in a
    // function that returns Parsed. Since the check sits here, each failing case run through this
    // helper also proves the reset.
    if (parsed.result == 0) EXPECT_TRUE(SameRecord(parsed.buffer, Initial())) << "a failed parse left data behind";
    return parsed;
}

Parsed Parse(const Bytes& reply, vig::TraceSink* trace = nullptr)
{
    // Goes through the dispatching entry point, so the field tests below depend on the header
    // being recognised too. To call one parser directly, use RunParser.
    return RunParser(reply, StatusParser::ConvertStatusInfo, trace);
}

// The status means something only when found is true; -1 marks that the parser stored nothing.
struct RecordResult {
    bool found = false;
    int status = -1;
};

RecordResult ReadRecord(const Bytes& reply)
{
    // Makes the same exact-size copy as RunParser, so that reads past a cut record are caught as
    // well.
    auto exact = std::make_unique<unsigned char[]>(reply.empty() ? 1 : reply.size());
    if (!reply.empty()) std::memcpy(exact.get(), reply.data(), reply.size());
    RecordResult result;
    result.found = StatusParser::ReadRecordStatus(exact.get(), reply.size(), result.status);
    return result;
}

// Widens bytes to int, so that they compare with plain number lists and a failure prints numbers
// instead of characters. The count must not exceed N, as nothing here checks it.
template <std::size_t N>
std::vector<int> Take(const std::array<std::uint8_t, N>& values, std::size_t count)
{
    return std::vector<int>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

// The same for the 16-bit ink codes, with the same limit on count. Tests often take one slot more
// than is filled, to show that the next one is untouched.
template <std::size_t N>
std::vector<int> Take(const std::array<std::uint16_t, N>& values, std::size_t count)
{
    return std::vector<int>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

class RecordingSink : public vig::TraceSink {
public:
    // Copies the line into an owned string, because a view may not stay valid after the call
    // returns. Lines are kept in the order written, which the trace tests compare exactly.
    void Write(std::u16string_view line) override { lines.emplace_back(line); }
    std::vector<std::u16string> lines;
};

// Lets expected trace lines be written as ordinary literals, although the sink receives UTF-16.
std::vector<std::u16string> Lines(const std::vector<std::string>& lines)
{
    std::vector<std::u16string> wide;
    for (const std::string& line : lines) wide.push_back(vig::U16(line));
    return wide;
}

// One loop runs many of these from the same source line, so the name is what tells in a failure
// message which case broke.
struct ResultCase {
    const char* name;
    Bytes reply;
    int expected;
};

// ---- The record and the dispatch ---------------------------------------------------------------

TEST(StatusBuff, InitialValues)
{
    StatusBuff buffer;
    // 0x5A matches none of the values expected below, so a checked field that InitStatusBuff
    // leaves out cannot pass by chance.
    std::memset(&buffer, 0x5A, sizeof buffer);
    vig::InitStatusBuff(buffer);
    EXPECT_EQ(buffer.byPrinterState, 0xFF);
    EXPECT_EQ(buffer.byErrorCode, 0xFF);
    EXPECT_EQ(buffer.byInkCount, 0);
    EXPECT_EQ(buffer.byInkCodeCount, 0);
    EXPECT_EQ(buffer.byWarningCount, 0);
    EXPECT_EQ(buffer.wReserved, 0xFFFF);
    EXPECT_EQ(buffer.byRcValue, 0xFF);
    EXPECT_EQ(buffer.dwCancel, 0u);
    EXPECT_EQ(buffer.dwReserved1, 0u);
    EXPECT_EQ(buffer.dwReserved2, 2u);
    EXPECT_EQ(buffer.dwField24Bits, 0xFFFFFFFFu);
    EXPECT_EQ(buffer.dwField0EBits, 0xFFFFFFFFu);
    EXPECT_EQ(buffer.dwField1FCount, 0u);
    EXPECT_EQ(buffer.bySecondInkCount, 0);
    for (std::uint8_t b : buffer.byField1F) EXPECT_EQ(b, 0xFF);
    for (std::uint8_t b : buffer.byInkExtra) EXPECT_EQ(b, 0xFF);
    for (std::uint8_t b : buffer.bySecondInk) EXPECT_EQ(b, 0xFF);
    for (std::uint8_t b : buffer.byInkLevel) EXPECT_EQ(b, 0);
    for (std::uint16_t w : buffer.wInkCode) EXPECT_EQ(w, 0);
    for (std::uint8_t b : buffer.byField19Data) EXPECT_EQ(b, 0);
}

TEST(StatusReply, DispatchByHeader)
{
    // The header has to match up to its line feed. A record reply gives 0 here because it is read
    // by ReadRecordStatus, not by this dispatch, and a binary header alone lacks the two length
    // bytes that must follow.
    const std::vector<ResultCase> cases = {
        {"binary", BinaryReply().State(0).Build(), 1},
        {"text", TextReply("ST:00;\x0C"), 1},
        {"empty", {}, 0},
        {"unknown header", FromText("@BDC PS\r\nST:00;\x0C"), 0},
        {"header without line feed", FromText("@BDC ST\rST:00;\x0C"), 0},
        {"record reply", RecordReply().Record(0xFE, {22}).Build(), 0},
        {"binary header alone", FromText("@BDC ST2\r\n"), 0},
    };
    for (const ResultCase& c : cases) EXPECT_EQ(Parse(c.reply).result, c.expected) << c.name;

    StatusBuff buffer{};
    EXPECT_EQ(StatusParser::ConvertStatusInfo(buffer, nullptr, 0), 0);
    EXPECT_TRUE(SameRecord(buffer, Initial()));
    // A null pointer must be refused whatever the size says; trusting the 40 would read through
    // null.
    EXPECT_EQ(StatusParser::ConvertStatusInfo(buffer, nullptr, 40), 0);
}

TEST(StatusReply, EachParserChecksItsOwnHeader)
{
    // The same two replies are given to both parsers without the dispatcher. Each succeeds with
    // its own parser, so the zeros come from the header check and not from bad fields. The headers
    // first differ at the eighth byte, '2' against a carriage return.
    EXPECT_EQ(RunParser(TextReply("ST:00;\x0C"), StatusParser::ConvertBinaryStatus).result, 0);
    EXPECT_EQ(RunParser(BinaryReply().State(0).Build(), StatusParser::ConvertAsciiStatus).result, 0);
    EXPECT_EQ(RunParser(BinaryReply().State(0).Build(), StatusParser::ConvertBinaryStatus).result, 1);
    EXPECT_EQ(RunParser(TextReply("ST:00;\x0C"), StatusParser::ConvertAsciiStatus).result, 1);
}

// ---- Binary replies ----------------------------------------------------------------------------

TEST(BinaryStatusReply, PrintingPrinterWithFourInks)
{
    const Parsed p = Parse(BinaryReply()
                               .State(0x04)
                               .Field(0x04, {0x10, 0x33})
                               .Inks(3, {{0x01, 0x00, 0x50}, {0x03, 0x01, 0x28}, {0x06, 0x04, 0x0A}, {0x04, 0x02, 0x00}})
                               .Field(0x13, {0x00})
                               .Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 0x04);
    EXPECT_EQ(p.buffer.byErrorCode, 0xFF);
    EXPECT_EQ(p.buffer.byWarningCount, 2);
    // The third slot lies beyond the count of 2 and must still be zero.
    EXPECT_EQ(Take(p.buffer.byWarningCode, 3), (std::vector<int>{0x10, 0x33, 0}));
    EXPECT_EQ(p.buffer.byInkCount, 4);
    EXPECT_EQ(p.buffer.byInkCodeCount, 4);
    EXPECT_EQ(Take(p.buffer.byInkLevel, 5), (std::vector<int>{80, 40, 10, 0, 0}));
    // The 20 slots are two halves of ten: the first byte of ink i goes to slot i and its second
    // byte to slot i + 10. The fourth ink, 04 02 00, gives slot 3 the value 4 and slot 13 the
    // value 2.
    EXPECT_EQ(Take(p.buffer.wInkCode, 20),
              (std::vector<int>{1, 3, 6, 4, 0, 0, 0, 0, 0, 0, 0, 1, 4, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.buffer.dwCancel, 0u);
    // Three-byte ink entries carry no extra byte, so this array keeps its initial 0xFF.
    for (std::uint8_t b : p.buffer.byInkExtra) EXPECT_EQ(b, 0xFF);
}

TEST(BinaryStatusReply, PaperJamAndCancel)
{
    const Parsed p = Parse(BinaryReply().State(0x00).Error(0x04).Field(0x13, {0x81}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 0x00);
    EXPECT_EQ(p.buffer.byErrorCode, 0x04);
    EXPECT_EQ(p.buffer.dwCancel, 1u);
}

TEST(BinaryStatusReply, LengthAndFieldBounds)
{
    const Bytes stateField{0x01, 0x01, 0x00};
    // After the ten header bytes come two bytes of length L, low byte first, then fields made of a
    // code, a count n and n data bytes. A state field with n 1 is required. State(0) takes 3
    // bytes, so a declared 4 fails. In the straddling case the warning field fills offsets 0 to 3
    // and the state starts at 4, inside L 5, so it is read to its end at 7.
    const std::vector<ResultCase> cases = {
        {"11 bytes", Bytes(FromText("@BDC ST2\r\n\x01")), 0},
        {"12 bytes, L 0", Concat(FromText("@BDC ST2\r\n"), {0x00, 0x00}), 0},
        {"12 bytes, L 3", Concat(FromText("@BDC ST2\r\n"), {0x03, 0x00}), 0},
        {"L 0 before good fields", BinaryReply().State(0).DeclaredLength(0).Build(), 0},
        {"only an error field", BinaryReply().Error(0).Build(), 0},
        {"state field n 2", BinaryReply().Field(0x01, {0, 0}).Build(), 0},
        {"state field n 0", BinaryReply().Field(0x01, {}).Build(), 0},
        {"error field n 2", BinaryReply().State(0).Field(0x02, {0, 0}).Build(), 0},
        {"cancel field n 0", BinaryReply().State(0).Field(0x13, {}).Build(), 0},
        {"code without length", BinaryReply().State(0).Raw({0x02}).Build(), 0},
        {"data past the end", BinaryReply().State(0).Raw({0x04, 0x05, 0x10, 0x11}).Build(), 0},
        {"unknown field past the end", BinaryReply().State(0).Raw({0x7A, 0x09, 0x00}).Build(), 0},
        {"L beyond the bytes", BinaryReply().State(0).DeclaredLength(4).Build(), 0},
        {"L far beyond the bytes", BinaryReply().State(0).DeclaredLength(0xFFFF).Build(), 0},
        // Bytes after the declared area are not fields.
        {"L short of the bytes", BinaryReply().State(0).Raw({0xEE, 0xEE, 0xEE}).DeclaredLength(3).Build(), 1},
        // A field that starts inside the declared area is read whole.
        {"field straddles L", BinaryReply().Field(0x04, {0x10, 0x11}).State(0).DeclaredLength(5).Build(), 1},
        {"L 1 ends after the first field", BinaryReply().State(0).Raw({0x02}).DeclaredLength(1).Build(), 1},
        {"state field anywhere", BinaryReply().Error(2).Field(0x55, {1, 2, 3}).State(0).Build(), 1},
        {"unknown empty field", BinaryReply().Field(0x7A, {}).State(0).Build(), 1},
        {"wrong header", Concat(FromText("@BDC ST3\r\n"), {0x03, 0x00, 0x01, 0x01, 0x00}), 0},
    };
    for (const ResultCase& c : cases) EXPECT_EQ(Parse(c.reply).result, c.expected) << c.name;
}

TEST(BinaryStatusReply, RepeatedStateAndErrorKeepTheLast)
{
    // State and error fields alternate, so the test also shows that repeating one kind does not
    // disturb the other.
    const Parsed p = Parse(BinaryReply().State(4).Error(1).State(0).Error(5).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 0);
    EXPECT_EQ(p.buffer.byErrorCode, 5);
}

TEST(BinaryStatusReply, InkEntryRecognisedByColourByte)
{
    // 0x02 is not accepted as a cartridge code, so colour 0x04 decides and the stored code becomes
    // 6, the same pairing as the entry 06 04 in the four-ink reply. The colour itself goes to slot
    // 10, and level 0x32 is 50.
    const Parsed p = Parse(BinaryReply().State(0).Inks(3, {{0x02, 0x04, 0x32}}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byInkCount, 1);
    EXPECT_EQ(p.buffer.wInkCode[0], 6);
    EXPECT_EQ(p.buffer.wInkCode[10], 4);
    EXPECT_EQ(p.buffer.byInkLevel[0], 50);
}

TEST(BinaryStatusReply, InkEntryCartridgeByteWinsOverColourByte)
{
    // 0x03 is a cartridge code; its colour byte 0x77 is kept as given.
    const Parsed p = Parse(BinaryReply().State(0).Inks(3, {{0x03, 0x77, 0x10}}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.wInkCode[0], 3);
    EXPECT_EQ(p.buffer.wInkCode[10], 0x77);
}

TEST(BinaryStatusReply, InkLevels)
{
    struct LevelCase {
        std::uint8_t raw;
        std::uint8_t level;
    };
    // Four raw values stand for special levels: 0x6E gives 0xFF, 0x72 and 0x77 give 0xFE, and 0x69
    // gives 0xFD. They are above 100, so they have to be picked out before the cap, which turns
    // other large values such as 0x65 (101) into 100. Values up to 100 pass unchanged.
    const LevelCase cases[] = {{0x6E, 0xFF}, {0x72, 0xFE}, {0x77, 0xFE}, {0x69, 0xFD}, {0x96, 100},
                               {0x65, 100},  {0xFF, 100},  {100, 100},   {99, 99},     {0, 0}};
    for (const LevelCase& c : cases) {
        const Parsed p = Parse(BinaryReply().State(0).Inks(3, {{0x01, 0x00, c.raw}}).Build());
        ASSERT_EQ(p.result, 1) << int(c.raw);
        EXPECT_EQ(p.buffer.byInkLevel[0], c.level) << int(c.raw);
    }
}

TEST(BinaryStatusReply, InkFieldShapes)
{
    const Bytes black{0x01, 0x00, 0x40};
    // The first data byte gives the entry size: 4 means four-byte entries, while 3 and even 5 are
    // read as three-byte ones. A cut entry fails the reply, but a field with no entries is fine.
    // The limit of ten inks holds for the whole reply, so 6 + 5 over two fields fails just as
    // eleven in one field does.
    const std::vector<ResultCase> cases = {
        {"neither byte known", BinaryReply().State(0).Inks(3, {{0x02, 0x09, 0x40}}).Build(), 0},
        {"size 3, cut entry", BinaryReply().State(0).Inks(3, {black, {0x03, 0x01}}).Build(), 0},
        {"size 4, 3-byte entry", BinaryReply().State(0).Inks(4, {black}).Build(), 0},
        {"size 4, two entries", BinaryReply().State(0).Inks(4, {{1, 0, 9, 7}, {3, 1, 9, 7}}).Build(), 1},
        {"size 5 reads 3-byte entries", BinaryReply().State(0).Inks(5, {black, black}).Build(), 1},
        {"size byte only", BinaryReply().State(0).Inks(3, {}).Build(), 1},
        {"empty field", BinaryReply().State(0).Field(0x0F, {}).Build(), 1},
        {"ten inks", BinaryReply().State(0).Inks(3, std::vector<Bytes>(10, black)).Build(), 1},
        {"eleven inks", BinaryReply().State(0).Inks(3, std::vector<Bytes>(11, black)).Build(), 0},
        {"eleven inks over two fields",
         BinaryReply().State(0).Inks(3, std::vector<Bytes>(6, black)).Inks(3, std::vector<Bytes>(5, black)).Build(), 0},
    };
    for (const ResultCase& c : cases) EXPECT_EQ(Parse(c.reply).result, c.expected) << c.name;
}

TEST(BinaryStatusReply, FourByteInkEntriesKeepTheExtraByte)
{
    const Parsed p = Parse(BinaryReply().State(0).Inks(4, {{0x01, 0x00, 0x20, 0xA1}, {0x00, 0x05, 0x6E, 0xB2}}).Build());
    ASSERT_EQ(p.result, 1);
    // The third slot has no ink and keeps 0xFF, so unused slots differ from the extra bytes given
    // here.
    EXPECT_EQ(Take(p.buffer.byInkExtra, 3), (std::vector<int>{0xA1, 0xB2, 0xFF}));
    EXPECT_EQ(Take(p.buffer.byInkLevel, 2), (std::vector<int>{0x20, 0xFF}));
    EXPECT_EQ(p.buffer.wInkCode[1], 7); // colour 5 is the fifth position: cartridge 7
    EXPECT_EQ(p.buffer.wInkCode[11], 5);
}

TEST(BinaryStatusReply, TenInksFillBothHalvesOfTheCodes)
{
    std::vector<Bytes> entries;
    // Cartridge 5 is recognised by itself, so the colour bytes can be arbitrary and distinct. The
    // last ink then fills the final slot of each half: 5 in slot 9, and 0x20 + 9 = 0x29 in slot
    // 19.
    for (std::uint8_t i = 0; i < 10; ++i) entries.push_back({0x05, static_cast<std::uint8_t>(0x20 + i), i});
    const Parsed p = Parse(BinaryReply().State(0).Inks(3, entries).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byInkCount, 10);
    EXPECT_EQ(p.buffer.byInkCodeCount, 10);
    EXPECT_EQ(p.buffer.wInkCode[9], 5);
    EXPECT_EQ(p.buffer.wInkCode[19], 0x29);
    EXPECT_EQ(p.buffer.byInkLevel[9], 9);
}

TEST(BinaryStatusReply, SecondInkFieldContinuesTheInks)
{
    // Unlike a repeated warning field, a second ink field appends: its entries take slots 1 and 2
    // after the one already stored.
    const Parsed p =
        Parse(BinaryReply().State(0).Inks(3, {{0x01, 0x00, 10}}).Inks(3, {{0x03, 0x01, 20}, {0x04, 0x02, 30}}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byInkCount, 3);
    EXPECT_EQ(Take(p.buffer.byInkLevel, 3), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Take(p.buffer.wInkCode, 3), (std::vector<int>{1, 3, 4}));
}

TEST(BinaryStatusReply, Warnings)
{
    Bytes forty;
    // The codes run from 0x40 to 0x67, so the last one kept, at index 29, is 0x5D. Reading state 3
    // afterwards shows that the parser moved on by all 40 bytes and not just by the 30 it stored.
    for (std::uint8_t i = 0; i < 40; ++i) forty.push_back(static_cast<std::uint8_t>(0x40 + i));
    // The codes beyond 30 are skipped and the field after them is still read.
    Parsed p = Parse(BinaryReply().Field(0x04, forty).State(3).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byWarningCount, 30);
    EXPECT_EQ(p.buffer.byWarningCode[29], 0x40 + 29);
    EXPECT_EQ(p.buffer.byPrinterState, 3);

    // An empty warning field is valid and simply leaves the count at zero.
    p = Parse(BinaryReply().State(0).Field(0x04, {}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byWarningCount, 0);

    // A later field replaces an earlier one.
    p = Parse(BinaryReply().State(0).Field(0x04, {0x10, 0x11, 0x12}).Field(0x04, {0x20}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byWarningCount, 1);
    // The zeros show that the old codes 0x11 and 0x12 are cleared, not merely hidden by the
    // smaller count.
    EXPECT_EQ(Take(p.buffer.byWarningCode, 3), (std::vector<int>{0x20, 0, 0}));
}

TEST(BinaryStatusReply, Field06)
{
    struct Case {
        Bytes data;
        std::uint32_t is2, is1;
    };
    // Only the first data byte decides: 1, 2, 2 sets the flag for 1 and not the one for 2. Other
    // values, or no data, leave both flags at 0.
    const Case cases[] = {{{2}, 1, 0}, {{1}, 0, 1}, {{0}, 0, 0}, {{1, 2, 2}, 0, 1}, {{}, 0, 0}};
    for (const Case& c : cases) {
        const Parsed p = Parse(BinaryReply().Field(0x06, c.data).State(7).Build());
        ASSERT_EQ(p.result, 1) << c.data.size();
        EXPECT_EQ(p.buffer.dwField06Is2, c.is2) << c.data.size();
        EXPECT_EQ(p.buffer.dwField06Is1, c.is1) << c.data.size();
        EXPECT_EQ(p.buffer.byPrinterState, 7) << "the next field starts after all n bytes";
    }
}

TEST(BinaryStatusReply, NumberFields0EAnd24)
{
    struct Case {
        Bytes data;
        std::uint32_t value;
    };
    // Bytes are read high byte first. With more than four, the last four count, so AA BB drops out
    // of the six-byte case. An empty field leaves the initial 0xFFFFFFFF, which therefore also
    // means that no number was given.
    const Case cases[] = {{{0x12}, 0x12u},
                          {{0x12, 0x34, 0x56, 0x78}, 0x12345678u},
                          {{0xAA, 0xBB, 0x12, 0x34, 0x56, 0x78}, 0x12345678u},
                          {{}, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        Parsed p = Parse(BinaryReply().State(0).Field(0x0E, c.data).Build());
        ASSERT_EQ(p.result, 1);
        EXPECT_EQ(p.buffer.dwField0EBits, c.value);
        // The two codes share one set of cases, so the other field is checked to be untouched in
        // case their values were stored in the wrong place.
        EXPECT_EQ(p.buffer.dwField24Bits, 0xFFFFFFFFu);
        p = Parse(BinaryReply().State(0).Field(0x24, c.data).Build());
        ASSERT_EQ(p.result, 1);
        EXPECT_EQ(p.buffer.dwField24Bits, c.value);
        EXPECT_EQ(p.buffer.dwField0EBits, 0xFFFFFFFFu);
    }
}

TEST(BinaryStatusReply, CancelField)
{
    // Having bit 7 set is not enough: 0x81 reports a cancel and 0x80 does not.
    EXPECT_EQ(Parse(BinaryReply().State(0).Field(0x13, {0x81}).Build()).buffer.dwCancel, 1u);
    EXPECT_EQ(Parse(BinaryReply().State(0).Field(0x13, {0x80}).Build()).buffer.dwCancel, 0u);
    // A later field without a cancel clears it.
    EXPECT_EQ(Parse(BinaryReply().State(0).Field(0x13, {0x81}).Field(0x13, {0x00}).Build()).buffer.dwCancel, 0u);
}

TEST(BinaryStatusReply, Field18TakesTheFirstDataByte)
{
    Parsed p = Parse(BinaryReply().State(0).Field(0x18, {0x42}).Build());
    EXPECT_EQ(p.buffer.byField18Value, 0x42);
    p = Parse(BinaryReply().State(0).Field(0x18, {0x43, 0x44, 0x45}).Build());
    EXPECT_EQ(p.buffer.byField18Value, 0x43);
    // Empty: nothing stored, and the next field's code is not taken for the value.
    p = Parse(BinaryReply().Field(0x18, {}).State(9).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byField18Value, 0);
    EXPECT_EQ(p.buffer.byPrinterState, 9);
}

TEST(BinaryStatusReply, Field19)
{
    // The field starts with a selector, then a four-byte value with the low byte first, unlike
    // fields 0E and 24: 78 56 34 12 becomes 0x12345678. Further bytes are optional data, and here
    // there are none.
    Parsed p = Parse(BinaryReply().State(0).Field(0x19, {0x02, 0x78, 0x56, 0x34, 0x12}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.dwField19Value, 0x12345678u);
    for (std::uint8_t b : p.buffer.byField19Data) EXPECT_EQ(b, 0);

    p = Parse(BinaryReply().Field(0x19, {0x00, 1, 0, 0, 0, 0xD1, 0xD2, 0xD3}).State(0).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.dwField19Value, 1u);
    // The data begins after the selector and the four value bytes, so D1 lands in slot 0.
    EXPECT_EQ(Take(p.buffer.byField19Data, 4), (std::vector<int>{0xD1, 0xD2, 0xD3, 0}));

    // 60 data bytes: 44 kept, the rest skipped, the next field read.
    Bytes longData{0x03, 0, 0, 0, 0};
    // Data byte k holds k + 1, so finding 44 in slot 43 shows that the last byte kept is the right
    // one.
    for (std::uint8_t i = 0; i < 60; ++i) longData.push_back(static_cast<std::uint8_t>(i + 1));
    p = Parse(BinaryReply().Field(0x19, longData).State(6).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byField19Data[0], 1);
    EXPECT_EQ(p.buffer.byField19Data[43], 44);
    EXPECT_EQ(p.buffer.byPrinterState, 6);

    // Another selector: skipped whole.
    p = Parse(BinaryReply().Field(0x19, {0x04, 1, 2, 3, 4, 5}).State(0).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.dwField19Value, 0u);
    EXPECT_EQ(p.buffer.byField19Data[0], 0);

    // Selectors 0 and 1 require the full four-byte value, so a short field fails. Selector 4 is
    // skipped before any value is read, and the same shortness is accepted. The last case declares
    // 8 data bytes where only 5 follow.
    const std::vector<ResultCase> cases = {
        {"empty", BinaryReply().Field(0x19, {}).State(0).Build(), 1},
        {"selector 4, short", BinaryReply().Field(0x19, {0x04}).State(0).Build(), 1},
        {"value cut short", BinaryReply().Field(0x19, {0x01, 0x11, 0x22}).State(0).Build(), 0},
        {"selector only", BinaryReply().Field(0x19, {0x00}).State(0).Build(), 0},
        {"past the end", BinaryReply().State(0).Raw({0x19, 0x08, 0x00, 1, 2, 3, 4}).Build(), 0},
    };
    for (const ResultCase& c : cases) EXPECT_EQ(Parse(c.reply).result, c.expected) << c.name;
}

TEST(BinaryStatusReply, Field1F)
{
    Parsed p = Parse(BinaryReply().State(0).Field(0x1F, {0x01, 0x02, 0x03}).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.dwField1FCount, 3u);
    EXPECT_EQ(Take(p.buffer.byField1F, 4), (std::vector<int>{1, 2, 3, 0xFF}));

    Bytes data;
    for (std::uint8_t i = 0; i < 25; ++i) data.push_back(i);
    p = Parse(BinaryReply().Field(0x1F, data).State(0).Build());
    ASSERT_EQ(p.result, 1);
    // The count is the field's own length, 25. Slot 19 holds data byte 19, and the state that
    // follows is still found.
    EXPECT_EQ(p.buffer.dwField1FCount, 25u);
    EXPECT_EQ(p.buffer.byField1F[19], 19);
    EXPECT_EQ(p.buffer.byPrinterState, 0);
}

TEST(BinaryStatusReply, FailureDiscardsWhatWasStored)
{
    StatusBuff buffer;
    // State, error and ink are valid and come before the fault, a warning field that declares nine
    // bytes and has none. The parser may already have stored them, so the failure has to put the
    // record back.
    const Bytes reply = BinaryReply().State(0).Error(5).Inks(3, {{0x01, 0x00, 0}}).Raw({0x04, 0x09}).Build();
    EXPECT_EQ(StatusParser::ConvertStatusInfo(buffer, reply.data(), reply.size()), 0);
    EXPECT_TRUE(SameRecord(buffer, Initial()));
}

TEST(BinaryStatusReply, LargestFieldArea)
{
    // 254 fields of 255 unknown bytes, then the state: L needs both length bytes.
    BinaryReply reply;
    // Each field takes 2 + 255 = 257 bytes, so 254 of them make 65278, and the state brings L to
    // 65281. One more such field would give 65538, beyond the 65535 that two length bytes can
    // hold.
    for (int i = 0; i < 254; ++i) reply.Field(0x7F, Repeat(0xEE, 255));
    const Parsed p = Parse(reply.State(2).Build());
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 2);
}

TEST(BinaryStatusReply, TraceLines)
{
    RecordingSink sink;
    const Bytes reply = BinaryReply().State(0x04).Inks(3, {{0x01, 0x00, 0x50}, {0x02, 0x04, 0x6E}}).Build();
    // The 24 bytes are 12 of header and length, 3 of state and 9 of ink field. The size decides
    // where the dump below breaks, at 16 bytes a line.
    ASSERT_EQ(reply.size(), 24u);
    ASSERT_EQ(Parse(reply, &sink).result, 1);
    // The index counts from the start of the field area: 3 bytes of state plus the ink field's
    // code, n and size byte put the first entry at 6 and the next at 9. The first ink is
    // recognised by its cartridge byte and the second by its colour, which gives different lines.
    // The remaining level is shown after conversion, with the raw byte in brackets.
    EXPECT_EQ(sink.lines, Lines({
                              "iBuffSize = 24\n",
                              "Binary Status Reply:\n",
                              "0000: 40 42 44 43 20 53 54 32 0D 0A 0C 00 01 01 04 0F\n",
                              "0010: 07 03 01 00 50 02 04 6E\n",
                              "iInkCount = 0, index = 6, ink code = 01\n",
                              "m1Idx = 0\n",
                              "ink remain = 80(50h)\n",
                              "iInkCount = 1, index = 9, ink color = 04\n",
                              "m2Idx = 2\n",
                              "ink remain = 255(6Eh)\n",
                          }));
}

TEST(BinaryStatusReply, TraceOfAShortReply)
{
    RecordingSink sink;
    // Ten bytes are too few to parse, yet the size and dump are still written, so the trace shows
    // what arrived even when the reply is refused.
    EXPECT_EQ(Parse(FromText("@BDC ST2\r\n"), &sink).result, 0);
    EXPECT_EQ(sink.lines, Lines({"iBuffSize = 10\n", "Binary Status Reply:\n", "0000: 40 42 44 43 20 53 54 32 0D 0A\n"}));
}

// ---- Text replies ------------------------------------------------------------------------------

TEST(TextStatusReply, AllFields)
{
    const Parsed p = Parse(TextReply("ST:04;ER:00;IQ:NA1E64C8;WR:10,11;RC:05;INK:0001,0003,0104;CA:81;\x0C"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 0x04);
    EXPECT_EQ(p.buffer.byErrorCode, 0x00);
    // IQ sets this count and INK sets byInkCodeCount, so in text replies the two may differ, here
    // 4 and 3. Binary ink entries raise both together.
    EXPECT_EQ(p.buffer.byInkCount, 4);
    // Items are two characters long: the word NA gives 0xFF, 1E is 30, 64 is 100, and C8, which is
    // 200, is capped at 100.
    EXPECT_EQ(Take(p.buffer.byInkLevel, 5), (std::vector<int>{0xFF, 30, 100, 100, 0}));
    EXPECT_EQ(p.buffer.byWarningCount, 2);
    EXPECT_EQ(Take(p.buffer.byWarningCode, 2), (std::vector<int>{0x10, 0x11}));
    EXPECT_EQ(p.buffer.byRcValue, 0x05);
    EXPECT_EQ(p.buffer.byInkCodeCount, 3);
    EXPECT_EQ(Take(p.buffer.wInkCode, 4), (std::vector<int>{0x0001, 0x0003, 0x0104, 0}));
    EXPECT_EQ(p.buffer.dwCancel, 1u);
}

TEST(TextStatusReply, InkLevelItems)
{
    // The string splits into NA, RE, WE, CI, 1e, ff and 00. The words give the same special levels
    // as in binary replies, and ff is capped at 100. Hex digits may be lowercase, but the words
    // may not, as the next test shows.
    const Parsed p = Parse(TextReply("ST:00;IQ:NAREWECI1eff00;\xFF"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byInkCount, 7);
    EXPECT_EQ(Take(p.buffer.byInkLevel, 7), (std::vector<int>{0xFF, 0xFE, 0xFE, 0xFD, 30, 100, 0}));
}

TEST(TextStatusReply, Results)
{
    // A reply counts only if it has an ST field and reaches a 0x0C or 0xFF terminator between
    // fields. Unlisted tags and stray bytes are stepped over, but once a listed tag starts, its
    // value must be well formed and end with ';'. A comma may follow a code but not lead or
    // double. An eleventh ink level fails the reply, unlike surplus warnings, which are dropped.
    const std::vector<ResultCase> cases = {
        {"ends with 0x0C", TextReply("ST:00;\x0C"), 1},
        {"ends with 0xFF", TextReply("ST:00;\xFF"), 1},
        {"no state", TextReply("ER:04;\x0C"), 0},
        {"no terminator", TextReply("ST:00;"), 0},
        {"terminator first", TextReply("\x0CST:00;\x0C"), 0},
        {"nothing after the header", TextReply(""), 0},
        {"header is cut", FromText("@BDC ST\r"), 0},
        {"unlisted tag stepped over", TextReply("XY:12;ST:00;\x0C"), 1},
        {"garbage stepped over", TextReply("\r\n  ST:00;zz;\x0C"), 1},
        {"lowercase tag is not a tag", TextReply("st:00;\x0C"), 0},
        {"lowercase hex", TextReply("ST:0a;ER:ff;\x0C"), 1},
        {"bad hex", TextReply("ST:0G;\x0C"), 0},
        {"one digit", TextReply("ST:0;\x0C"), 0},
        {"three digits", TextReply("ST:000;\x0C"), 0},
        {"missing ';'", TextReply("ST:00\x0C"), 0},
        {"missing ';' after ER", TextReply("ST:00;ER:01\x0C"), 0},
        {"RC without ';'", TextReply("ST:00;RC:01,\x0C"), 0},
        {"CA bad hex", TextReply("ST:00;CA:8x;\x0C"), 0},
        {"runs out in a tag", TextReply("ST:00;IN"), 0},
        {"runs out in a value", TextReply("ST:0"), 0},
        {"runs out in IQ", TextReply("ST:00;IQ:1E"), 0},
        {"runs out in WR", TextReply("ST:00;WR:10,"), 0},
        {"runs out in INK", TextReply("ST:00;INK:00"), 0},
        {"ten IQ items", TextReply("ST:00;IQ:01020304050607080910;\x0C"), 1},
        {"eleven IQ items", TextReply("ST:00;IQ:0102030405060708091011;\x0C"), 0},
        {"half an IQ item", TextReply("ST:00;IQ:1E6;\x0C"), 0},
        {"unknown IQ word", TextReply("ST:00;IQ:XX;\x0C"), 0},
        {"lowercase IQ word", TextReply("ST:00;IQ:na;\x0C"), 0},
        {"empty IQ", TextReply("ST:00;IQ:;\x0C"), 1},
        {"WR comma before end", TextReply("ST:00;WR:10,;\x0C"), 1},
        {"WR without commas", TextReply("ST:00;WR:1011;\x0C"), 1},
        {"WR leading comma", TextReply("ST:00;WR:,10;\x0C"), 0},
        {"WR double comma", TextReply("ST:00;WR:10,,11;\x0C"), 0},
        {"INK three digits", TextReply("ST:00;INK:123;\x0C"), 0},
        {"INK five digits", TextReply("ST:00;INK:12345;\x0C"), 0},
        {"terminator inside a value", TextReply("ST:0\x0C;\x0C"), 0},
    };
    for (const ResultCase& c : cases) EXPECT_EQ(Parse(c.reply).result, c.expected) << c.name;
}

TEST(TextStatusReply, FieldsAfterTheTerminatorAreNotRead)
{
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // the E of ER would become part of the escape.
    const Parsed p = Parse(TextReply("ST:00;\x0C" "ER:04;garbage"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byErrorCode, 0xFF);
}

TEST(TextStatusReply, WarningsBeyondThirtyAreDropped)
{
    std::string codes;
    // Builds the codes 10 to 19, 20 to 29, 30 to 39 and 40 to 44, which are read as hex. The
    // thirtieth is therefore 0x39, and the trailing comma before ';' is allowed.
    for (int i = 0; i < 35; ++i) codes += (i < 10 ? "1" : i < 20 ? "2" : i < 30 ? "3" : "4") + std::to_string(i % 10) + ",";
    const Parsed p = Parse(TextReply("WR:" + codes + ";ST:01;\x0C"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byWarningCount, 30);
    EXPECT_EQ(p.buffer.byWarningCode[0], 0x10);
    EXPECT_EQ(p.buffer.byWarningCode[29], 0x39);
    EXPECT_EQ(p.buffer.byPrinterState, 1);
    // The dropped codes are still checked.
    EXPECT_EQ(Parse(TextReply("WR:" + codes + "4Z;ST:01;\x0C")).result, 0);
}

TEST(TextStatusReply, InkCodes)
{
    std::string twenty, separated;
    for (int i = 0; i < 20; ++i) {
        // Makes values of four hex digits that mix cases: i = 0 gives 00a0, and i = 19 gives 03a9,
        // as 19 % 16 is 3 and 19 % 10 is 9. Without commas the parser has to split the run into
        // groups of four by itself.
        const std::string value = "0" + std::string(1, "0123456789ABCDEF"[i % 16]) + "a" + std::to_string(i % 10);
        twenty += value;
        separated += value + ",";
    }
    Parsed p = Parse(TextReply("ST:00;INK:" + twenty + ";\x0C"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byInkCodeCount, 20);
    EXPECT_EQ(p.buffer.wInkCode[0], 0x00A0);
    EXPECT_EQ(p.buffer.wInkCode[19], 0x03A9);
    EXPECT_EQ(p.buffer.byInkCount, 0) << "ink codes do not count as ink levels";

    EXPECT_EQ(Parse(TextReply("ST:00;INK:" + separated + ";\x0C")).result, 1);
    // Twenty codes fill the array, and one more fails the reply instead of being dropped.
    EXPECT_EQ(Parse(TextReply("ST:00;INK:" + separated + "0001;\x0C")).result, 0) << "21 values";
}

TEST(TextStatusReply, RepeatedFieldsReplaceEarlierOnes)
{
    // A repeated IQ starts again from the first slot, where a second binary ink field would
    // continue. The zeros checked below show that leftovers of the longer earlier lists are
    // cleared.
    const Parsed p = Parse(TextReply("ST:04;IQ:101010;WR:10,11,12;IQ:20;WR:30;ST:00;\x0C"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.byPrinterState, 0);
    EXPECT_EQ(p.buffer.byInkCount, 1);
    EXPECT_EQ(Take(p.buffer.byInkLevel, 3), (std::vector<int>{0x20, 0, 0}));
    EXPECT_EQ(p.buffer.byWarningCount, 1);
    EXPECT_EQ(Take(p.buffer.byWarningCode, 3), (std::vector<int>{0x30, 0, 0}));
}

TEST(TextStatusReply, CancelAndItsTrace)
{
    RecordingSink sink;
    Parsed p = Parse(TextReply("ST:00;CA:81;\x0C"), &sink);
    EXPECT_EQ(p.buffer.dwCancel, 1u);
    // Compares the whole list, so the text parser must write no size line or dump, only the cancel
    // byte.
    EXPECT_EQ(sink.lines, Lines({"byCancel = 81\n"}));
    // 0x0f has its lowest bit set like 0x81 and still gives no cancel, so that bit alone does not
    // decide.
    p = Parse(TextReply("ST:00;CA:0f;\x0C"));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.buffer.dwCancel, 0u);
}

// ---- Record replies ----------------------------------------------------------------------------

TEST(RecordStatusReply, StatusRecord)
{
    RecordResult r = ReadRecord(RecordReply().Record(0xFE, {22}).Build());
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.status, 22);

    // Earlier records are stepped over by their length, the empty one included. The status is the
    // first data byte of the FE record, and the 7 after it is ignored. 200 also shows that the
    // byte is read as unsigned.
    r = ReadRecord(RecordReply().Record(0x01, {1, 2, 3}).Record(0x02, {}).Record(0xFE, {200, 7}).Build());
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.status, 200);
}

TEST(RecordStatusReply, NoStatus)
{
    // The magic must stand at the very start and match in case. A record of type FF ends the
    // search, so an FE record behind it is not seen. The record 01 05 declares five bytes but has
    // four, so the FE 01 16 inside its data must not be taken for a status.
    const std::vector<Bytes> cases = {
        {},
        FromText("hb"),
        FromText("hbm"),
        FromText("HBM\xFE\x01\x16"),
        FromText("xhbm\xFE\x01\x16"),
        RecordReply().Record(0x01, {1}).Build(),
        RecordReply().Record(0xFF, {}).Record(0xFE, {22}).Build(),
        RecordReply().Raw({0xFF}).Build(),
        RecordReply().Record(0xFE, {}).Build(),
        RecordReply().Raw({0xFE}).Build(),
        RecordReply().Raw({0xFE, 0x03, 0x16}).Build(),
        RecordReply().Raw({0x01, 0x05, 0x00, 0xFE, 0x01, 0x16}).Build(),
        RecordReply().Record(0x01, {}).Raw({0x02}).Build(),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // -7 cannot come from an unsigned data byte, so finding it again shows that a failed read
        // leaves the caller's variable alone.
        int status = -7;
        const Bytes& reply = cases[i];
        EXPECT_FALSE(StatusParser::ReadRecordStatus(reply.data(), reply.size(), status)) << i;
        EXPECT_EQ(status, -7) << i;
        // Runs the same reply again from an exact-size block, where a read past its end would be
        // caught.
        EXPECT_FALSE(ReadRecord(reply).found) << i;
    }
}

} // namespace
