#pragma once
// Which picture and colour name the package pop-up shows for an ink: the colour code kept for the
// ink, the ink table of the driver's resource module (RCDATA of 6-byte entries), and the state text
// of the notice. Byte-only, so it is tested natively.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vig::order {

// The window's version: 1 (the plain window) or 2 (with the shop button).
enum class PopupVersion { kPlain = 1, kShop = 2 };

inline constexpr std::uint16_t kDefaultPackageBitmap = 31200; // black
inline constexpr std::uint16_t kInkTableEnd = 0xFFFF;
inline constexpr std::size_t kInkTableEntrySize = 6;

// Version 1: the bitmap of colour code `colour` (exact comparison); `known` false for a code of no
// picture, which gets the black one.
std::uint16_t PlainPackageBitmap(std::wstring_view colour, bool& known) noexcept;

// Version 2: the ink table's colour index of `colour`; `known` false for a code of no index, which
// gets 0.
int PackageColourIndex(std::wstring_view colour, bool& known) noexcept;

// "Low" for "L", "Low2" for "LH" (version 2 only), "End" for anything else; exact comparisons.
std::wstring PackageStateText(std::wstring_view inkStatus, PopupVersion version);

// Whether a state text disables printing ("End", ignoring case).
bool IsEndState(std::wstring_view stateText) noexcept;

struct InkTableEntry {
    std::uint16_t wInkNo = 0;
    std::uint16_t wBmpId = 0;
    std::uint16_t wStrId = 0;
};

struct InkTableChoice {
    bool found = false;    // an entry of the colour index was found (else entry 0 is taken)
    std::size_t index = 0; // the entry taken
    InkTableEntry entry;   // its fields
};

// Walks the table `data` of `size` bytes from its first entry: an entry of `colourIndex` is taken;
// the end marker, or the end of the bytes when a table has no marker, ends the walk and entry 0 is
// taken. False when the bytes do not hold even entry 0 (or `data` is null).
bool ChooseInkTableEntry(const unsigned char* data, std::size_t size, int colourIndex, InkTableChoice& choice) noexcept;

} // namespace vig::order
