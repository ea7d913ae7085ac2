// The chip reply reader: what a printer answers the "ii" request, read byte by byte and never past
// the reply, including every way a reply can be cut short or lie about itself.
#include "cartridge/portable/ChipReply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Nine bytes. The "II:" tag follows at once, so a reply needs at least twelve before its version
// can be looked for.
constexpr std::string_view kHeader = "@BDC PS\r\n";

// Without a second argument the reply ends in the form feed 0x0C, one of the two end markers. An
// empty list leaves the marker out, which is how the tests make cut replies.
Bytes Reply(std::string_view body, std::initializer_list<std::uint8_t> end = {0x0C})
{
    Bytes bytes(kHeader.begin(), kHeader.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), end);
    return bytes;
}

class RecordingSink : public vig::TraceSink {
public:
    // Copies the line, since the view need not stay valid after the call; the narrowing to char
    // suits ASCII trace text.
    void Write(std::u16string_view line) override { lines.emplace_back(line.begin(), line.end()); }
    std::vector<std::string> lines;
};

// The numbers are plain ints so that the 8-bit and 16-bit fields compare by value. An item the
// reply did not contain is expected as all ones: 0xFF or 0xFFFF.
struct Expected {
    int version;
    int year;
    int month;
    int chip1;
    int chip2;
    int ink1;
    int ink2;
    std::string logo;
};

void ExpectEntry(const vig::ChipEntry& entry, const Expected& e)
{
    EXPECT_EQ(entry.byFormatVersion, e.version);
    EXPECT_EQ(entry.byYear, e.year);
    EXPECT_EQ(entry.byMonth, e.month);
    EXPECT_EQ(entry.wChipCode1, e.chip1);
    EXPECT_EQ(entry.wChipCode2, e.chip2);
    EXPECT_EQ(entry.byInkCode1, e.ink1);
    EXPECT_EQ(entry.byInkCode2, e.ink2);
    EXPECT_EQ(entry.logo, e.logo);
    // Never set by a reply.
    EXPECT_EQ(entry.wReserved, 0xFFFF);
    EXPECT_EQ(entry.byReserved1, 0xFF);
    EXPECT_EQ(entry.byReserved2, 0xFF);
}

// The state of an entry after a failed parse: all numbers at their unset value and no logo.
const Expected kNothing{0xFF, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""};

// After the version, items may come in any number, and those that are unknown are skipped up to
// their semicolon, even a bare "Q;". Values are read as hex, so "PDM:0A" gives 10 and "PDY:18"
// gives 0x18, which is 24. A version of 00 is valid and differs from the unset 0xFF.
TEST(ChipReply, WellFormedRepliesFillTheEntry)
{
    struct Case {
        const char* what;
        Bytes reply;
        Expected expected;
    } cases[] = {
        {"the example reply",
         Reply("II:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC;"),
         {1, 0x08, 0x0A, 0x0123, 0xFFFF, 0xFF, 0xFF, "ABC"}},
        {"lower-case tag",
         Reply("ii:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC;"),
         {1, 0x08, 0x0A, 0x0123, 0xFFFF, 0xFF, 0xFF, "ABC"}},
        {"0xFF ends it too", Reply("II:01;PDY:08;", {0xFF}), {1, 0x08, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""}},
        {"every item, lower-case hex",
         Reply("II:2f;PDY:18;PDM:03;IC1:abCD;IC2:0001;IK1:05;IK2:03;LOG:NORVA;"),
         {0x2F, 0x18, 0x03, 0xABCD, 0x0001, 0x05, 0x03, "NORVA"}},
        {"a version and nothing else", Reply("II:00;"), {0, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""}},
        {"unknown items are stepped over",
         Reply("II:01;XYZ:99;PDY:07;Q;LOG:A B;"),
         {1, 0x07, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, "A B"}},
        {"an empty logo", Reply("II:01;LOG:;"), {1, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""}},
        {"a later item wins", Reply("II:01;PDY:01;PDY:02;"), {1, 0x02, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""}},
        {"bytes after the end marker are not read",
         Reply("II:01;PDY:01;", {0x0C, 'P', 'D', 'M'}),
         {1, 0x01, 0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vig::ChipEntry entry;
        EXPECT_EQ(vig::ParseChipReply(c.reply, entry), vig::kChipParsed);
        ExpectEntry(entry, c.expected);
    }
}

// Only failures up to the semicolon after the version give a trace line. Error 1 is a reply under
// twelve bytes, 2 a version that is cut, 3 no byte after it, 4 a byte there that is not a
// semicolon, 5 a version that is not hex and 6 a wrong tag. A wrong header or a bad item later on
// fails silently.
TEST(ChipReply, MalformedRepliesFailAndLeaveNothingBehind)
{
    // Sets the version, year, month, first chip code and logo, so any of them left in the entry
    // after the bad reply would differ from kNothing.
    const Bytes good = Reply("II:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC;");
    struct Case {
        const char* what;
        Bytes reply;
        const char* line; // the trace line it gives, or null
    } cases[] = {
        {"no end marker", Reply("II:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC;", {}), nullptr},
        {"IX in place of II", Reply("IX:01;PDY:08;"), "error 6\n"},
        {"another header", Bytes{'@', 'B', 'D', 'C', ' ', 'S', 'T', '\r', '\n', 'I', 'I', ':', '0', '1', ';', 0x0C},
         nullptr},
        {"only the header", Reply("", {}), "error 1\n"},
        {"eleven bytes", Reply("II", {}), "error 1\n"},
        {"no version", Reply("II:", {}), "error 2\n"},
        {"half a version", Reply("II:0", {}), "error 2\n"},
        {"a version that is no hex", Reply("II:NA;"), "error 5\n"},
        {"nothing after the version", Reply("II:01", {}), "error 3\n"},
        {"no ; after the version", Reply("II:01:PDY:08;"), "error 4\n"},
        {"a short year", Reply("II:01;PDY:8;"), nullptr},
        {"no ; after an item", Reply("II:01;PDY:08PDM:0A;"), nullptr},
        {"a chip code of three digits", Reply("II:01;IC1:123;"), nullptr},
        {"a logo without its ;", Reply("II:01;LOG:ABC", {}), nullptr},
        {"a logo that runs into the end marker", Reply("II:01;LOG:ABC", {0x0C}), nullptr},
        {"an item cut at the end", Reply("II:01;PDY:0", {}), nullptr},
        {"only unknown bytes", Reply("II:01;XXXX", {}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vig::ChipEntry entry;
        // What a good reply left in the entry must not survive a bad one.
        ASSERT_EQ(vig::ParseChipReply(good, entry), vig::kChipParsed);
        RecordingSink sink;
        EXPECT_EQ(vig::ParseChipReply(c.reply, entry, &sink), vig::kChipParseFailed);
        // This also covers values from the bad reply itself: in "II:01;PDY:8;" the version was
        // already readable when the year failed, and it must be gone as well.
        ExpectEntry(entry, kNothing);
        if (c.line)
            EXPECT_EQ(sink.lines, std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(sink.lines.empty());
    }
}

TEST(ChipReply, EveryCutOfAGoodReplyFailsWithinTheBytesItHas)
{
    const Bytes good = Reply("II:01;PDY:08;PDM:0A;IC1:0123;IC2:0001;IK1:05;IK2:03;LOG:NORVA;");
    // The longest cut lacks just the 0x0C. All its items are complete, yet it must fail, because a
    // reply without an end marker counts as cut short.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // A copy of exactly `size` bytes: AddressSanitizer catches any read past them.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        vig::ChipEntry entry;
        EXPECT_EQ(vig::ParseChipReply(cut, entry), vig::kChipParseFailed) << size;
    }
    vig::ChipEntry entry;
    EXPECT_EQ(vig::ParseChipReply({}, entry), vig::kChipParseFailed);
}

// The logo is stored up to kMaxChipLogoBytes, but the reader must still go on to its semicolon and
// the end marker, or the reply would count as malformed.
TEST(ChipReply, ALongLogoIsKeptCutAndNeverTakenForAnother)
{
    std::string logo(1000, 'N');
    vig::ChipEntry entry;
    ASSERT_EQ(vig::ParseChipReply(Reply("II:01;LOG:" + logo + ";"), entry), vig::kChipParsed);
    EXPECT_EQ(entry.logo, std::string(vig::kMaxChipLogoBytes, 'N'));
}

TEST(ChipReply, LogoTextShowsOnlyPrintableCharacters)
{
    EXPECT_EQ(vig::ChipLogoText("NORVA"), u"NORVA");
    // The length of 6 carries the text past its NUL. Each byte that is not printable ASCII becomes
    // one "?", so the text keeps its length; "~", 0x7E, is the last character shown as it is.
    EXPECT_EQ(vig::ChipLogoText(std::string_view("A\0B\x7F\xE9~", 6)), u"A?B??~");
}

} // namespace
