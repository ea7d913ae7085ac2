/*
 * Builds record fields from item bytes, putting 16-bit and 32-bit values together low byte first,
 * so neither the host's byte order nor the buffer's alignment matters. The fixed-size spans carry
 * the item lengths, so no reader checks one at run time.
 */
#include "progress/portable/JobItems.h"

#include <cstring>

namespace vig {

namespace {

std::uint16_t Word(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

} // namespace

std::uint32_t ItemDword(std::span<const std::uint8_t, 4> bytes)
{
    // Widened before the shift: a byte of 0x80 or more moved up 24 bits as an int would reach the
    // sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void CopyItemText(std::span<const std::uint8_t, kItemTextBytes> item, char16_t (&field)[kJobTextUnits])
{
    std::size_t units = 0;
    // The item holds 65 units but the field 64, so copying stops at 63 to leave room for the
    // terminator.
    for (; units < kJobTextUnits - 1; ++units) {
        const char16_t unit = static_cast<char16_t>(Word(item.data() + 2 * units));
        if (unit == 0) break;
        field[units] = unit;
    }
    // Clears the whole tail, so nothing of a longer earlier text stays in the record.
    for (std::size_t rest = units; rest < kJobTextUnits; ++rest) field[rest] = 0;
}

void ReadPaperIds(std::span<const std::uint8_t, kItemPaperIdsBytes> item, std::uint16_t (&ids)[3])
{
    for (std::size_t i = 0; i < 3; ++i) ids[i] = Word(item.data() + 2 * i);
}

void ReadHostInfo(std::span<const std::uint8_t, kItemHostInfoBytes> item, JobHostInfo& info)
{
    info.bNameLength = item[0];
    info.bNameType = item[1];
    std::memcpy(info.szJobName, item.data() + 2, kJobNameBytes);
}

InkSetIdentity ReadInkSet(std::span<const std::uint8_t, kItemInkSetBytes> item)
{
    InkSetIdentity identity;
    identity.wCount = Word(item.data());
    // Reads all 31 codes whatever wCount says; the last starts at byte 62 and ends the item.
    for (std::size_t i = 0; i < kInkSetCodes; ++i) identity.wCodes[i] = Word(item.data() + 2 + 2 * i);
    return identity;
}

} // namespace vig
