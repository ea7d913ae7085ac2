#pragma once
// The two values the printers fix for SNMP-wrapped commands, kept as settings of this system: the
// community string and the printer maker's private-enterprise number. The defaults below are the
// one place their values are given; whoever sets up a printer may replace them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vig {

inline constexpr std::size_t kCommunityBytes = 6;

// Placeholder default; its base-128 form is A4 34, two bytes as the request layout needs.
inline constexpr std::uint32_t kDefaultEnterpriseNumber = 4660;

struct SnmpSettings {
    std::array<std::uint8_t, kCommunityBytes> community{'p', 'u', 'b', 'l', 'i', 'c'};
    std::uint32_t enterpriseNumber = kDefaultEnterpriseNumber;
};

// The enterprise number's base-128 sub-identifier bytes E1 E2; false unless it takes exactly two
// bytes (128 to 16383), since the request layout has room for two.
constexpr bool EnterpriseSubIdentifiers(std::uint32_t number, std::uint8_t& e1, std::uint8_t& e2) noexcept
{
    if (number < 0x80 || number > 0x3FFF) return false;
    e1 = static_cast<std::uint8_t>(0x80 | (number >> 7));
    e2 = static_cast<std::uint8_t>(number & 0x7F);
    return true;
}

} // namespace vig
