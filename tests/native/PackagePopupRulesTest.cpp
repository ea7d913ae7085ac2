// The package pop-up's rules without windows: the picture of each colour code in both versions,
// the state texts, the ink table's walk (also without its end marker), the bitmap resource's parts,
// the picture's place on screen and on paper, and the shop page's address.

#include "order/portable/PackageBitmapLayout.h"
#include "order/portable/PackageInkChoice.h"
#include "order/portable/PackagePlacement.h"
#include "order/portable/PerInkNames.h"
#include "order/portable/ShopAddress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vig::order::PopupVersion;

// Each colour text goes through two separate lookups, one for the picture and one for the index.
// An unknown text still gets a usable answer, picture 31200 and index 0, the very values of BK, so
// only the bool tells a real BK from a fallback. The compare minds case: BK is known, bk is not.
TEST(PackageInkChoice, ColourCodesGiveTheirPicturesAndIndexes)
{
    struct Case {
        const wchar_t* colour;
        std::uint16_t bitmap;
        int index;
        bool known;
    };
    // The picture cannot be worked out as 31200 plus the index. That holds for 0 to 10, but index
    // 11 jumps to 31221, and CL sits below the run at 31199 with index 99.
    const Case cases[] = {
        {L"BK", 31200, 0, true},   {L"C", 31201, 1, true},    {L"M", 31202, 2, true},
        {L"Y", 31203, 3, true},    {L"LC", 31204, 4, true},   {L"LM", 31205, 5, true},
        {L"DY", 31206, 6, true},   {L"GR", 31207, 7, true},   {L"PH", 31208, 8, true},
        {L"MB", 31209, 9, true},   {L"RD", 31210, 10, true},  {L"BL", 31221, 11, true},
        {L"CLR", 31222, 12, true}, {L"LGY", 31223, 13, true}, {L"CL", 31199, 99, true},
        {L"OR", 31221, 11, true}, // the same picture as blue in both versions
        {L"bk", 31200, 0, false},  {L"", 31200, 0, false},    {L"XX", 31200, 0, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a lookup that never writes its out
        // parameter fails: for BK it goes in as false and must come back true.
        bool known = !c.known;
        EXPECT_EQ(vig::order::PlainPackageBitmap(c.colour, known), c.bitmap) << c.colour;
        EXPECT_EQ(known, c.known) << c.colour;
        // The first lookup has left the expected value behind, so it is turned round again before
        // the second one.
        known = !c.known;
        EXPECT_EQ(vig::order::PackageColourIndex(c.colour, known), c.index) << c.colour;
        EXPECT_EQ(known, c.known) << c.colour;
    }
}

// Only LH depends on the version: End in the plain pop-up, Low2 in the shop one. L gives Low in
// both, and whatever else was tried, the empty status included, falls to End.
TEST(PackageInkChoice, StateTextsByVersion)
{
    struct Case {
        const wchar_t* status;
        const wchar_t* plain;
        const wchar_t* shop;
    };
    // The status must match as a whole and by case: LHX begins with LH and l is a small L, yet
    // both give End.
    const Case cases[] = {
        {L"L", L"Low", L"Low"}, {L"LH", L"End", L"Low2"}, {L"l", L"End", L"End"},
        {L"E", L"End", L"End"}, {L"", L"End", L"End"},    {L"LHX", L"End", L"End"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vig::order::PackageStateText(c.status, PopupVersion::kPlain), c.plain) << c.status;
        EXPECT_EQ(vig::order::PackageStateText(c.status, PopupVersion::kShop), c.shop) << c.status;
    }
    // Unlike the status, the state text is compared without regard to case, but still over its
    // full length, so Ende does not count.
    EXPECT_TRUE(vig::order::IsEndState(L"End"));
    EXPECT_TRUE(vig::order::IsEndState(L"eNd"));
    EXPECT_FALSE(vig::order::IsEndState(L"Low"));
    EXPECT_FALSE(vig::order::IsEndState(L"Ende"));
}

// Flattens the entries into bytes as a resource would hold them, with no padding and no end marker
// of its own. Three words make a 6-byte entry: colour index, picture number and one more number.
std::vector<unsigned char> Table(const std::vector<std::vector<std::uint16_t>>& entries)
{
    std::vector<unsigned char> bytes;
    for (const auto& entry : entries)
        for (const std::uint16_t word : entry) {
            // Low byte first: 31200 is 0x79E0 and is stored as E0 79.
            bytes.push_back(static_cast<unsigned char>(word & 0xFF));
            bytes.push_back(static_cast<unsigned char>(word >> 8));
        }
    return bytes;
}

// A miss is not a failure: the call still returns true and hands out the first entry, index 0 with
// picture 31200, with found set to false. It returns false only where the table cannot supply even
// that first entry.
TEST(PackageInkChoice, InkTableWalk)
{
    // The entry for colour 3 stands behind the 0xFFFF marker, so looking for 3 must miss although
    // a matching entry is in the bytes.
    const auto ended = Table({{0, 31200, 34100}, {1, 31201, 34101}, {11, 31221, 34111}, {0xFFFF, 0, 0}, {3, 1, 2}});
    // No end marker: the walk stops at the resource's last whole entry, and a half entry after it is
    // never read.
    auto unended = Table({{0, 31200, 34100}, {1, 31201, 34101}, {11, 31221, 34111}});
    // These two bytes read as colour 3, the start of a fourth entry. The table is now 20 bytes,
    // three entries of 6 and 2 left over, so a walk that rounded up would match 3 and read beyond
    // the end.
    unended.push_back(3);
    unended.push_back(0);
    struct Case {
        const char* name;
        const std::vector<unsigned char>* table;
        int colour;
        bool found;
        std::size_t index;
        std::uint16_t bitmap;
    };
    const Case cases[] = {
        {"first", &ended, 0, true, 0, 31200},
        {"later", &ended, 11, true, 2, 31221},
        {"after the end marker", &ended, 3, false, 0, 31200},
        {"missing", &ended, 99, false, 0, 31200},
        {"no end marker, found", &unended, 1, true, 1, 31201},
        {"no end marker, missing", &unended, 3, false, 0, 31200},
    };
    for (const Case& c : cases) {
        vig::order::InkTableChoice choice;
        // An assertion that ends the test, because without an entry the fields of choice have
        // nothing to compare.
        ASSERT_TRUE(vig::order::ChooseInkTableEntry(c.table->data(), c.table->size(), c.colour, choice)) << c.name;
        EXPECT_EQ(choice.found, c.found) << c.name;
        EXPECT_EQ(choice.index, c.index) << c.name;
        EXPECT_EQ(choice.entry.wBmpId, c.bitmap) << c.name;
    }
    vig::order::InkTableChoice choice;
    // Five bytes are one short of an entry. In the next call the size would do for two entries, so
    // the null pointer alone must cause the refusal.
    EXPECT_FALSE(vig::order::ChooseInkTableEntry(ended.data(), 5, 0, choice)) << "not even one entry";
    EXPECT_FALSE(vig::order::ChooseInkTableEntry(nullptr, 12, 0, choice));
}

// A bitmap resource: a header of `headerSize` bytes (40 or 12), `colours` table entries and the bits.
std::vector<unsigned char> Bitmap(int width, int height, int bits, std::uint32_t used, std::size_t tableEntries,
                                  std::size_t bitsBytes, std::uint32_t headerSize = 40)
{
    // Fields not written below stay zero; in the 40-byte header that includes the compression
    // field, where zero means uncompressed.
    std::vector<unsigned char> out(headerSize, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        out[at] = static_cast<unsigned char>(v);
        out[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    put32(0, headerSize);
    // The 12-byte header keeps width and height in 16 bits each and has no colours-used field, so
    // `used` is ignored here.
    if (headerSize == 12) {
        put16(4, static_cast<std::uint16_t>(width));
        put16(6, static_cast<std::uint16_t>(height));
        put16(8, 1);
        put16(10, static_cast<std::uint16_t>(bits));
    } else {
        put32(4, static_cast<std::uint32_t>(width));
        put32(8, static_cast<std::uint32_t>(height));
        put16(12, 1);
        put16(14, static_cast<std::uint16_t>(bits));
        put32(32, used);
    }
    // The table's real length is separate from `used`, so a case can claim more colours than it
    // holds. An entry takes 3 bytes after the short header and 4 after the long one.
    out.resize(out.size() + tableEntries * (headerSize == 12 ? 3 : 4) + bitsBytes, 0);
    return out;
}

// The two readers differ on the 12-byte header: the screen one refuses it, the print one accepts
// it.
TEST(PackageBitmapLayout, TablesAndBitsAreFoundAndBounded)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool screenOk;
        std::size_t screenColours;
        bool printOk;
        std::size_t printOffset;
    };
    // Rows are padded to 4 bytes, which gives the sizes of the bits: 3 pixels of 24 bits are 9
    // bytes, padded to 12, and two rows make 24. A colours-used of 0 stands for the full table,
    // 256 entries at 8 bits.
    const Case cases[] = {
        {"8 bits, all colours", Bitmap(4, 2, 8, 0, 256, 8), true, 256, true, 40 + 1024},
        {"8 bits, 16 used", Bitmap(4, 2, 8, 16, 16, 8), true, 16, true, 40 + 64},
        {"4 bits", Bitmap(8, 2, 4, 0, 16, 8), true, 16, true, 40 + 64},
        {"1 bit", Bitmap(32, 1, 1, 0, 2, 4), true, 2, true, 48},
        {"24 bits", Bitmap(3, 2, 24, 0, 0, 24), true, 0, true, 40},
        {"12-byte header", Bitmap(4, 2, 8, 0, 256, 8, 12), false, 0, true, 12 + 768},
        {"bits cut short", Bitmap(4, 2, 8, 0, 256, 7), false, 256, false, 0},
        {"table cut short", Bitmap(4, 2, 8, 0, 100, 0), false, 256, false, 0},
        {"huge colours-used", Bitmap(4, 2, 8, 0xFFFFFFF0u, 0, 8), false, 0, false, 0},
        {"zero width", Bitmap(0, 2, 24, 0, 0, 24), false, 0, false, 0},
    };
    for (const Case& c : cases) {
        vig::order::BitmapLayout layout;
        EXPECT_EQ(vig::order::ScreenBitmapLayout(c.bytes.data(), c.bytes.size(), layout), c.screenOk) << c.name;
        // Compared only after success; the 256 listed for the cut-short cases is not checked.
        if (c.screenOk) EXPECT_EQ(layout.colourCount, c.screenColours) << c.name;
        EXPECT_EQ(vig::order::PrintBitmapLayout(c.bytes.data(), c.bytes.size(), layout), c.printOk) << c.name;
        if (c.printOk) EXPECT_EQ(layout.bitsOffset, c.printOffset) << c.name;
    }
    vig::order::BitmapLayout layout;
    EXPECT_FALSE(vig::order::ScreenBitmapLayout(nullptr, 100, layout));
    EXPECT_FALSE(vig::order::PrintBitmapLayout(Bitmap(4, 2, 8, 0, 256, 8).data(), 3, layout));
}

// Each axis is halved and cut off at zero by itself: (201 - 100) / 2 gives 50, and a picture too
// wide keeps its vertical centring.
TEST(PackagePlacement, CentredInTheItemANegativeOriginStartsAtZero)
{
    struct Case {
        int itemW, itemH, bmpW, bmpH, x, y;
    };
    // In the last case the difference is -0x40000001, whose bit 31 is set and bit 30 clear, so
    // only a test of the true sign brings it to 0.
    const Case cases[] = {
        {200, 100, 100, 50, 50, 25}, {201, 101, 100, 50, 50, 25},
        {100, 100, 100, 100, 0, 0},  {100, 100, 300, 50, 0, 25},  // wider than the control: from its left edge
        {100, 100, 50, 101, 25, 0},  {0, 0, 0x40000001, 1, 0, 0}, // a large picture: the sign decides
    };
    for (const Case& c : cases) {
        const auto origin = vig::order::CentreInItem(c.itemW, c.itemH, c.bmpW, c.bmpH);
        EXPECT_EQ(origin.x, c.x) << c.itemW << " " << c.bmpW;
        EXPECT_EQ(origin.y, c.y) << c.itemH << " " << c.bmpH;
    }
    // Half of a difference whose bit 30 is set but which is positive stays where it is.
    EXPECT_EQ(vig::order::CentreInItem(0x7FFFFFF0, 1, 0, 1).x, 0x3FFFFFF8);
}

// The size in dots is pixels times printer over screen resolution, separately for each axis: 120 *
// 600 / 96 = 750 and 60 * 300 / 120 = 150. A picture larger than the area keeps its size and only
// its origin is held at 0. A zero resolution gives an empty rectangle instead of a division by
// zero.
TEST(PackagePlacement, OnPaperCentredIn80By100Millimetres)
{
    struct Case {
        const char* name;
        int bmpW, bmpH, screenX, screenY, printerX, printerY;
        vig::order::PrintRect expected;
    };
    // Positions are cut down, not rounded: the one-inch picture's y is (100 - 25.4) / 2 = 37.3 mm,
    // or 440.55 dots, and 440 is expected.
    const Case cases[] = {
        // 96 px at 96 dpi is one inch (25.4 mm) wide: (80 - 25.4) / 2 mm = 27.3 mm = 322.44 dots at 300 dpi.
        {"one inch at 300 dpi", 96, 96, 96, 96, 300, 300, {322, 440, 300, 300}},
        {"other resolutions", 120, 60, 96, 120, 600, 300, {569, 515, 750, 150}},
        // 480 px at 96 dpi is 127 mm, wider than the 80 mm area: from the page's left edge.
        {"wider than 80 mm", 480, 96, 96, 96, 300, 300, {0, 440, 1500, 300}},
        {"taller than 100 mm", 96, 480, 96, 96, 300, 300, {322, 0, 300, 1500}},
        {"no resolution", 96, 96, 0, 96, 300, 300, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto rect = vig::order::PlaceOnPaper(c.bmpW, c.bmpH, c.screenX, c.screenY, c.printerX, c.printerY);
        EXPECT_EQ(rect.x, c.expected.x) << c.name;
        EXPECT_EQ(rect.y, c.expected.y) << c.name;
        EXPECT_EQ(rect.width, c.expected.width) << c.name;
        EXPECT_EQ(rect.height, c.expected.height) << c.name;
    }
}

// Each %s takes the next text in the order model, colour, state, and %% becomes a single percent
// sign. Any other percent sequence passes through unchanged, so %20 in an address survives and %n
// has no effect.
TEST(ShopAddress, OnlyTheThreeTextsAreFilledIn)
{
    struct Case {
        const wchar_t* pattern;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"https://shop.test/?m=%s&c=%s&s=%s", L"https://shop.test/?m=PX-S100&c=Black&s=42"},
        {L"https://shop.test/%s", L"https://shop.test/PX-S100"},
        {L"https://shop.test/%s/%s/%s/%s", L"https://shop.test/PX-S100/Black/42/%s"}, // no fourth text
        {L"https://shop.test/a%20b?p=%%&m=%s", L"https://shop.test/a%20b?p=%&m=PX-S100"},
        {L"https://shop.test/%d%n%x%p%ls%s%", L"https://shop.test/%d%n%x%p%lsPX-S100%"}, // copied, never read
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vig::order::FormatShopAddress(c.pattern, L"PX-S100", L"Black", L"42"), c.expected) << c.pattern;
    // The ten characters before %s push the result past the limit. The answer is then empty, not a
    // shortened address that would lead elsewhere.
    const std::wstring longText(vig::order::kMaxShopAddressChars, L'a');
    EXPECT_EQ(vig::order::FormatShopAddress(L"https://x/%s", longText, L"", L""), L"");
}

// The ink number goes straight onto the end of both names, with no separator before it in the
// mutex name.
TEST(PerInkNames, KeyAndMutexOfOneInk)
{
    EXPECT_EQ(vig::order::PerInkKeyPath(L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\P0000000000000001", L"03"),
              L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\P0000000000000001\\IC_JP\\PopupInk03");
    // Backslashes become slashes because Windows reserves the backslash in names of kernel objects
    // for the namespace prefix, and a network printer's name begins with two.
    EXPECT_EQ(vig::order::PackagePopupMutexName(L"\\\\server\\NORVA PX-S100", L"01"), L"//server/NORVA PX-S10001");
    EXPECT_EQ(vig::order::PackagePopupMutexName(L"NORVA PX-S100", L"00"), L"NORVA PX-S10000");
}

} // namespace
