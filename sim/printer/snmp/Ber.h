#pragma once
// The few BER shapes the printer's SNMP agent reads and writes: tag, length (short or long form),
// contents. Reading never trusts a length: each is checked against the bytes that are there.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vigsim::printer::snmp {

inline constexpr std::uint8_t kTagInteger = 0x02;
inline constexpr std::uint8_t kTagOctetString = 0x04;
inline constexpr std::uint8_t kTagNull = 0x05;
inline constexpr std::uint8_t kTagOid = 0x06;
inline constexpr std::uint8_t kTagSequence = 0x30;
inline constexpr std::uint8_t kTagGetRequest = 0xA0;
inline constexpr std::uint8_t kTagGetResponse = 0xA2;

struct Tlv {
    std::uint8_t tag = 0;
    std::span<const std::uint8_t> contents;
};

// Splits one element off the front of bytes; rest gets what follows it. nullopt for a tag of more
// than one byte, an indefinite length, a length of more than four bytes, or one past the end.
std::optional<Tlv> ReadTlv(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& rest);
// The only element of bytes, with that tag; nullopt when anything else is there.
std::optional<std::span<const std::uint8_t>> ReadWhole(std::span<const std::uint8_t> bytes, std::uint8_t tag);

// Object identifier contents into sub-identifiers (the first byte gives two). nullopt when a
// sub-identifier is cut off, padded (leading 0x80) or above 32 bits.
std::optional<std::vector<std::uint32_t>> DecodeOid(std::span<const std::uint8_t> contents);

void AppendLength(std::vector<std::uint8_t>& out, std::size_t length);
void AppendTlv(std::vector<std::uint8_t>& out, std::uint8_t tag, std::span<const std::uint8_t> contents);

} // namespace vigsim::printer::snmp
