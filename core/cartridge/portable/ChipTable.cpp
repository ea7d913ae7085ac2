/*
 * Builds the key names of the chip table and decodes its values. DecodeChipTableValue turns hex
 * pairs into text, splits it at the first two commas and has Code read the two numbers. Any
 * malformed part gives no entry instead of a partly filled one.
 */
#include "cartridge/portable/ChipTable.h"

#include <optional>

namespace vig {
namespace {

constexpr char16_t kAtCode = 64;

std::optional<unsigned> HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return std::nullopt;
}

// The result is a view into the caller's text, which has to outlive it.
std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

std::optional<std::uint16_t> Code(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so the 32-bit value cannot overflow however long the text is:
        // 65535 passes, 65536 does not.
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::u16string ChipTableKey(ChipSeries series, int index)
{
    std::u16string key = series == ChipSeries::Black ? u"BLACK" : u"COLOR";
    // Pads to two digits at least: 7 gives "07", 100 stays "100".
    const std::string digits = index < 10 ? "0" + std::to_string(index) : std::to_string(index);
    key.append(digits.begin(), digits.end());
    return key;
}

std::optional<ChipTableEntry> DecodeChipTableValue(std::u16string_view value, std::u16string_view atText)
{
    value = Trimmed(value);
    // An even length also keeps value[i + 1] below within the text.
    if (value.size() % 2 != 0) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < value.size(); i += 2) {
        const std::optional<unsigned> high = HexDigit(value[i]);
        const std::optional<unsigned> low = HexDigit(value[i + 1]);
        if (!high || !low) return std::nullopt;
        // "2C" gives 2 * 16 + 12 = 44, a comma.
        text += static_cast<char16_t>(*high << 4 | *low);
    }
    const std::size_t first = text.find(u',');
    const std::size_t second = first == std::u16string::npos ? first : text.find(u',', first + 1);
    // In "291,0,Black" the commas are at 3 and 5 and the name starts at 6. Later commas belong to
    // the name, which is not trimmed.
    if (second == std::u16string::npos) return std::nullopt;
    const std::u16string_view view(text);
    const std::optional<std::uint16_t> code1 = Code(view.substr(0, first));
    const std::optional<std::uint16_t> code2 = Code(view.substr(first + 1, second - first - 1));
    if (!code1 || !code2) return std::nullopt;
    // Replaced only in the name, so that a comma in the replacement cannot move the codes.
    ChipTableEntry entry{*code1, *code2, {}};
    for (const char16_t c : view.substr(second + 1)) {
        if (c == kAtCode)
            entry.name += atText;
        else
            entry.name += c;
    }
    return entry;
}

} // namespace vig
