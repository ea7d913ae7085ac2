#pragma once
// How the four cartridge warnings differ, as data: each variant's template, trace name, strings and
// which of the shared controls and text attributes it has; and the readers of the appearance strings
// that the driver's resource module gives them (hexadecimal placements and colours, decimal sizes).

#include "portable/ids/StringIds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vig {

// The variants, in the order of their templates: the default one, then warning families 1-3.
enum class ChipWarningVariant { Default, Second, Third, Fourth };

// Text blocks: text 1, the cartridge lines (one block for all six) and texts 3-6.
inline constexpr int kWarningBlockCount = 6;
inline constexpr int kWarningLineBlock = 1;
inline constexpr int kWarningLineCount = 6;

struct ChipWarningLayout {
    const wchar_t* className; // each method's trace name starts with it
    int templateId;
    ChipWarningStringIds strings;
    int blockCount; // 5 without text 6
    int fullBlocks; // blocks from the first that have all four attributes; the rest colour and weight
    bool hasHowToBuy;
};

const ChipWarningLayout& LayoutOf(ChipWarningVariant variant) noexcept;

// The variant of a warning family: 1-3 the second to fourth variant; any other the default one.
ChipWarningVariant VariantOfFamily(int family) noexcept;

// The string of text block `block` (0 text 1, 2-5 texts 3-6; the cartridge lines have none).
int BlockTextId(const ChipWarningLayout& layout, int block) noexcept;
// The string of one attribute of a block.
enum class BlockAttribute { PointSize = 0, Weight = 1, Face = 2, Colour = 3 };
int BlockAttributeId(const ChipWarningLayout& layout, int block, BlockAttribute attribute) noexcept;
// Whether the variant reads that attribute for the block.
bool HasAttribute(const ChipWarningLayout& layout, int block, BlockAttribute attribute) noexcept;

// A hexadecimal number with or without "0x", blanks around it allowed; none for an empty, malformed or
// over-long text (more than eight digits).
std::optional<std::uint32_t> ParseHexValue(std::u16string_view text) noexcept;
// A decimal number 0-100000, blanks around it allowed; none otherwise.
std::optional<int> ParseDecimalValue(std::u16string_view text) noexcept;

// A placement or size string: high 16 bits the first value (X, width), low 16 bits the second.
struct WordPair {
    int high;
    int low;
};
WordPair SplitWords(std::uint32_t value) noexcept;
inline constexpr WordPair kDefaultIconPosition{20, 10};
inline constexpr WordPair kDefaultIconSize{32, 32};

// The appearance strings that size something, within what a dialog can show: an icon of 1-256
// pixels a side, a font of 1-200 points and weight 1-1000. None for a text outside them, which
// keeps the default.
std::optional<WordPair> ParseIconSize(std::u16string_view text) noexcept;
std::optional<int> ParsePointSize(std::u16string_view text) noexcept;
std::optional<int> ParseFontWeight(std::u16string_view text) noexcept;

// The "InkInfo" key index (InkInfoKeyName) that names the cartridge at ink position 0-5 in the
// warnings: "BK", "CY", "LC", "MA", "LM", "YE"; -1 for any other position.
int WarningInkKeyIndex(int position) noexcept;

} // namespace vig
