/*
 * Sets a chip entry to its "nothing told" state and makes a chip's raw logo bytes fit to show as
 * text.
 */
#include "cartridge/portable/ChipEntry.h"

namespace vig {

void ResetChipEntry(ChipEntry& entry)
{
    entry.byFormatVersion = 0xFF;
    entry.wReserved = 0xFFFF;
    entry.byYear = 0xFF;
    entry.byMonth = 0xFF;
    entry.wChipCode1 = 0xFFFF;
    entry.wChipCode2 = 0xFFFF;
    entry.byInkCode1 = 0xFF;
    entry.byInkCode2 = 0xFF;
    entry.byReserved1 = 0xFF;
    entry.byReserved2 = 0xFF;
    entry.logo.clear();
}

std::u16string ChipLogoText(std::string_view logo)
{
    std::u16string text;
    text.reserve(logo.size());
    for (const char c : logo) {
        const auto byte = static_cast<unsigned char>(c);
        // One character comes out for each byte, so the length is kept; 0x7F, a control code, also
        // becomes "?".
        text += byte >= 0x20 && byte < 0x7F ? static_cast<char16_t>(byte) : u'?';
    }
    return text;
}

} // namespace vig
