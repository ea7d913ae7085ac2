#pragma once
// The parts of a bitmap resource (a device-independent bitmap without its file header): header,
// colour table and bits, each checked against the resource's size. The bitmap module is outside the
// system, so every field is hostile. Byte-only, so it is tested natively.

#include <cstddef>
#include <cstdint>

namespace vig::order {

struct BitmapLayout {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // as stored: negative for a top-down bitmap
    std::uint16_t bitCount = 0;
    std::uint32_t coloursUsed = 0; // 0 when the header has no such field
    std::size_t colourCount = 0;   // colour table entries
    std::size_t colourEntrySize = 4;
    std::size_t bitsOffset = 0; // from the start of the resource; all scan lines fit after it
};

// For drawing on screen: a header of at least 40 bytes; the palette holds the header's
// colours-used count, or when that is 0, 2, 16 or 256 entries for 1, 4 or 8 bits per pixel (none
// otherwise), four bytes each after the 40-byte header. False when the header, the table or the
// bits do not fit in `size`.
bool ScreenBitmapLayout(const unsigned char* data, std::size_t size, BitmapLayout& layout) noexcept;

// For printing: a 12-byte header has 2^bits three-byte entries (none for 24 bits); a larger one has
// four-byte entries, the colours-used count when the header holds that field (at least 36 bytes) and
// it is not 0, else 2^bits (none for 24 bits). False when these do not fit in `size`.
bool PrintBitmapLayout(const unsigned char* data, std::size_t size, BitmapLayout& layout) noexcept;

} // namespace vig::order
