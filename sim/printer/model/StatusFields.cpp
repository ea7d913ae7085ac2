/*
 * Supplies the idle status and converts between numbers and the bytes of raw fields, most
 * significant byte first in both directions.
 */
#include "StatusFields.h"

namespace vigsim::printer {

bool IsStructuredField(std::uint8_t code) noexcept
{
    return code == kFieldState || code == kFieldError || code == kFieldWarnings || code == kFieldInks ||
           code == kFieldCancel || code == kFieldTanks;
}

StatusFields IdleStatus()
{
    StatusFields status;
    for (const char* name : {"BK", "CY", "MA", "YE"}) status.inks.push_back(*KnownInk(name));
    return status;
}

std::vector<std::uint8_t> NumberField(std::uint32_t value)
{
    std::vector<std::uint8_t> data;
    // Starting the shift at 8 or 24 sets the width: 0x1234 becomes 12 34, and 0x12345 becomes 00
    // 01 23 45.
    for (int shift = value > 0xFFFF ? 24 : 8; shift >= 0; shift -= 8)
        data.push_back(static_cast<std::uint8_t>(value >> shift));
    return data;
}

std::optional<std::uint32_t> FieldNumber(const StatusFields& status, std::uint8_t code)
{
    const auto found = status.rawFields.find(code);
    if (found == status.rawFields.end() || found->second.empty()) return std::nullopt;
    std::uint32_t value = 0;
    // In a field longer than four bytes, the earlier ones are shifted out at the top.
    for (const std::uint8_t byte : found->second) value = value << 8 | byte;
    return value;
}

} // namespace vigsim::printer
