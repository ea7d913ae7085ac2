/*
 * Builds the pop-up program's parameter text by gathering three strings of two-character codes in
 * one pass over the inks and then writing the options line by line. Position i means the same ink
 * in all three strings.
 */
#include "order/portable/InkOrderParameterText.h"

#include "cartridge/portable/InkSlots.h"
#include "order/portable/InkOrderDecision.h"

#include <algorithm>

namespace vig::order {

namespace {

// The blank before some options is part of the option text passed in; only the blank before the
// quoted value is added here.
std::u16string Line(std::u16string_view option, std::u16string_view value)
{
    std::u16string line(option);
    line += u" \"";
    line += value;
    line += u"\"\n";
    return line;
}

// "%02X" of a byte.
std::u16string Hex2(std::uint8_t value)
{
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

// "%02d" of a number that is never negative.
std::u16string Decimal2(unsigned value)
{
    std::u16string digits;
    // Runs at least once, so 0 yields a digit and is then padded to "00"; 103 keeps its three
    // digits.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    if (digits.size() < 2) digits.insert(digits.begin(), u'0');
    return digits;
}

} // namespace

std::u16string InkOrderParameterText(std::u16string_view mode, const InkOrderTarget& target,
                                     std::span<const std::uint8_t> levels, std::span<const std::uint16_t> colourCodes)
{
    // The levels alone set the number of inks, so surplus colour codes are ignored.
    const std::size_t inks = std::min(levels.size(), kStoredInks);
    std::u16string left, notify, codes;
    for (std::size_t i = 0; i < inks; ++i) {
        const unsigned code = i < colourCodes.size() ? colourCodes[i] : 0u;
        left += Hex2(levels[i]);
        // A negative notify code is raised to 0 first, as the cast to unsigned would make it a
        // very large number.
        notify += Decimal2(static_cast<unsigned>(std::max(NotifyCodeOfCode(code), 0)));
        codes += Decimal2(code);
    }
    std::u16string text = u" /A\n";
    text += Line(u" /T", mode);
    text += Line(u" /P", target.printerName);
    text += Line(u" /D", target.driverName);
    text += Line(u" /M", target.modelId);
    text += Line(u" /O", target.portName);
    text += Line(u"/L", left);
    text += Line(u"/N", notify);
    text += Line(u"/IC", codes);
    return text;
}

} // namespace vig::order
