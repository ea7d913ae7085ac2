#include "cartridge/portable/ChipWarningLayout.h"

#include "portable/Text.h"
#include "portable/ids/TemplateIds.h"

namespace vig {

namespace {

constexpr std::array kLayouts{
    ChipWarningLayout{L"CChipFY06WrDlg", kIddChipWarning, kIdsChipWarnings[0], 5, 5, false},
    ChipWarningLayout{L"CChipFY06WrDlg2", kIddChipWarning2, kIdsChipWarnings[1], 5, 5, false},
    // Texts 3-6 of the third variant take their colour and weight only.
    ChipWarningLayout{L"CChipFY06WrDlg3", kIddChipWarning3, kIdsChipWarnings[2], 6, 2, false},
    ChipWarningLayout{L"CChipFY06WrDlg4", kIddChipWarning4, kIdsChipWarnings[3], 6, 6, true},
};

// Ink positions 0-5 by their "InkInfo" key index: BK, CY, LC, MA, LM, YE.
constexpr std::array kInkKeyIndexes{0, 2, 5, 3, 6, 4};

constexpr int kMaxHexDigits = 8;
constexpr int kMaxDecimal = 100000;
constexpr int kMaxIconSide = 256;
constexpr int kMaxPointSize = 200;
constexpr int kMaxFontWeight = 1000;

std::optional<int> Within(std::optional<int> value, int most) noexcept
{
    if (!value || *value < 1 || *value > most) return std::nullopt;
    return value;
}

} // namespace

const ChipWarningLayout& LayoutOf(ChipWarningVariant variant) noexcept
{
    return kLayouts[static_cast<std::size_t>(variant)];
}

ChipWarningVariant VariantOfFamily(int family) noexcept
{
    switch (family) {
    case 1:
        return ChipWarningVariant::Second;
    case 2:
        return ChipWarningVariant::Third;
    case 3:
        return ChipWarningVariant::Fourth;
    default:
        return ChipWarningVariant::Default;
    }
}

int BlockTextId(const ChipWarningLayout& layout, int block) noexcept
{
    if (block < 0 || block >= layout.blockCount || block == kWarningLineBlock) return 0;
    return layout.strings.text1 + block;
}

int BlockAttributeId(const ChipWarningLayout& layout, int block, BlockAttribute attribute) noexcept
{
    return layout.strings.blocks + 10 * block + static_cast<int>(attribute);
}

bool HasAttribute(const ChipWarningLayout& layout, int block, BlockAttribute attribute) noexcept
{
    if (block < 0 || block >= layout.blockCount) return false;
    if (block < layout.fullBlocks) return true;
    return attribute == BlockAttribute::Colour || attribute == BlockAttribute::Weight;
}

std::optional<std::uint32_t> ParseHexValue(std::u16string_view text) noexcept
{
    std::u16string_view digits = Trim(text);
    if (digits.size() >= 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) digits.remove_prefix(2);
    if (digits.empty() || digits.size() > kMaxHexDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char16_t c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<int> ParseDecimalValue(std::u16string_view text) noexcept
{
    const std::u16string_view digits = Trim(text);
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > kMaxDecimal) return std::nullopt;
    }
    return value;
}

WordPair SplitWords(std::uint32_t value) noexcept
{
    return WordPair{static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFFu)};
}

std::optional<WordPair> ParseIconSize(std::u16string_view text) noexcept
{
    const std::optional<std::uint32_t> value = ParseHexValue(text);
    if (!value) return std::nullopt;
    const WordPair size = SplitWords(*value);
    if (size.high < 1 || size.high > kMaxIconSide || size.low < 1 || size.low > kMaxIconSide) return std::nullopt;
    return size;
}

std::optional<int> ParsePointSize(std::u16string_view text) noexcept
{
    return Within(ParseDecimalValue(text), kMaxPointSize);
}

std::optional<int> ParseFontWeight(std::u16string_view text) noexcept
{
    return Within(ParseDecimalValue(text), kMaxFontWeight);
}

int WarningInkKeyIndex(int position) noexcept
{
    if (position < 0 || position >= static_cast<int>(kInkKeyIndexes.size())) return -1;
    return kInkKeyIndexes[static_cast<std::size_t>(position)];
}

} // namespace vig
