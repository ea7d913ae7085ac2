/*
 * Decodes the leading bytes of a bitmap resource into a BitmapLayout, with one reader for the
 * screen and one for printing; they differ in the header sizes they accept and in how they count
 * colours. Both reset the layout, read the little-endian fields and leave the size checks to Fits,
 * which also sets bitsOffset. A reader that returns false may leave the layout partly filled, so
 * its fields count only after true.
 */
#include "order/portable/PackageBitmapLayout.h"

#include <cstdint>

namespace vig::order {

namespace {

constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kColoursUsedEnd = 36; // the field ends at byte 36 of the header

std::uint16_t Word(const unsigned char* p) noexcept { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t Dword(const unsigned char* p) noexcept
{
    // Each byte is widened before its shift: p[3] << 24 on a plain int could run into the sign
    // bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One scan line's bytes, rounded up to whole 32-bit words; 0 for a nonsensical width.
std::size_t ScanLineBytes(std::int32_t width, std::uint16_t bitCount) noexcept
{
    if (width <= 0 || bitCount == 0 || bitCount > 32) return 0;
    // Multiplied in 64 bits, because a width times 32 can pass 32 bits. Ten pixels at 24 bits are
    // 240 bits: (240 + 31) / 32 = 8 words, so 32 bytes.
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * bitCount;
    return static_cast<std::size_t>(((bits + 31) / 32) * 4);
}

// The colour table and every scan line fit after the header: the drawing and printing calls read
// them all.
bool Fits(std::size_t size, BitmapLayout& layout) noexcept
{
    // 65536 entries, the count PowerOfTwoColours gives for 16 bits per pixel, still pass. With
    // entries of at most 4 bytes the table then stays within 262144 bytes.
    if (layout.colourCount > 256 * 256) return false;
    const std::size_t table = layout.colourCount * layout.colourEntrySize;
    // The header is compared first, so that size - headerSize cannot wrap below zero.
    if (layout.headerSize > size || table > size - layout.headerSize) return false;
    layout.bitsOffset = layout.headerSize + table;
    const std::uint64_t line = ScanLineBytes(layout.width, layout.bitCount);
    // INT32_MIN is refused because its negation, taken on the next line, does not fit in 32 bits.
    if (line == 0 || layout.height == 0 || layout.height == INT32_MIN) return false;
    const std::uint64_t lines = static_cast<std::uint64_t>(layout.height < 0 ? -layout.height : layout.height);
    return line * lines <= size - layout.bitsOffset;
}

std::size_t PowerOfTwoColours(std::uint16_t bitCount) noexcept
{
    if (bitCount >= 24 || bitCount == 0) return 0;
    return static_cast<std::size_t>(1) << bitCount;
}

} // namespace

bool ScreenBitmapLayout(const unsigned char* data, std::size_t size, BitmapLayout& layout) noexcept
{
    layout = {};
    if (!data || size < kInfoHeaderSize) return false;
    layout.headerSize = Dword(data);
    if (layout.headerSize < kInfoHeaderSize) return false;
    layout.width = static_cast<std::int32_t>(Dword(data + 4));
    layout.height = static_cast<std::int32_t>(Dword(data + 8));
    layout.bitCount = Word(data + 14);
    layout.coloursUsed = Dword(data + 32);
    if (layout.coloursUsed != 0)
        layout.colourCount = layout.coloursUsed;
    else if (layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8)
        layout.colourCount = PowerOfTwoColours(layout.bitCount);
    layout.colourEntrySize = 4;
    // The palette is read right after the 40-byte header; a longer header is not one this draws.
    if (layout.headerSize != kInfoHeaderSize) return false;
    return Fits(size, layout);
}

bool PrintBitmapLayout(const unsigned char* data, std::size_t size, BitmapLayout& layout) noexcept
{
    layout = {};
    if (!data || size < 4) return false;
    layout.headerSize = Dword(data);
    if (layout.headerSize == kCoreHeaderSize) {
        // Four bytes were enough for the header size; the fields up to byte 11 need the whole
        // header.
        if (size < kCoreHeaderSize) return false;
        // Width and height are unsigned 16-bit fields in this header, so the height cannot come
        // out negative.
        layout.width = Word(data + 4);
        layout.height = Word(data + 6);
        layout.bitCount = Word(data + 10);
        // At 8 bits per pixel this gives 256 entries of 3 bytes, so Fits puts the bits at 12 + 768
        // = 780.
        layout.colourCount = PowerOfTwoColours(layout.bitCount);
        layout.colourEntrySize = 3;
        return Fits(size, layout);
    }
    // 16 bytes is the least that holds the bit count at bytes 14 and 15; with the size check it
    // covers the three reads below.
    if (layout.headerSize < 16 || layout.headerSize > size) return false;
    layout.width = static_cast<std::int32_t>(Dword(data + 4));
    layout.height = static_cast<std::int32_t>(Dword(data + 8));
    layout.bitCount = Word(data + 14);
    if (layout.headerSize >= kColoursUsedEnd) layout.coloursUsed = Dword(data + 32);
    layout.colourCount = layout.coloursUsed != 0 ? layout.coloursUsed : PowerOfTwoColours(layout.bitCount);
    layout.colourEntrySize = 4;
    return Fits(size, layout);
}

} // namespace vig::order
