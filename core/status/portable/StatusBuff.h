#pragma once
// The parsed status of one printer reply: the fixed record from which the status number, the ink
// gauges and the ink queries are taken. Plain data: `StatusBuff buffer{}` is all zero, and
// InitStatusBuff gives the values a parse starts from.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vig {

constexpr std::size_t kMaxInks = 10;
constexpr std::size_t kMaxInkCodes = 2 * kMaxInks;
constexpr std::size_t kMaxWarnings = 30;
constexpr std::size_t kField19DataSize = 44;
constexpr std::size_t kField1FSize = 20;

// Printer state and error code when the reply carried none.
constexpr std::uint8_t kStateAbsent = 0xFF;

// Ink levels are 0 to 100 percent or one of these.
constexpr std::uint8_t kInkLevelMax = 100;
constexpr std::uint8_t kInkLevelNotAvailable = 0xFF; // binary 'n', text "NA"
constexpr std::uint8_t kInkLevelReplace = 0xFE;      // binary 'r' or 'w', text "RE" or "WE"
constexpr std::uint8_t kInkLevelUnrecognised = 0xFD; // binary 'i', text "CI"

struct StatusBuff {
    std::uint8_t byPrinterState;
    std::uint8_t byErrorCode;
    std::uint8_t byInkCount; // ink levels held
    std::array<std::uint8_t, kMaxInks> byInkLevel;
    std::uint8_t byInkCodeCount;
    // Binary replies: [k] is the cartridge code and [kMaxInks + k] the colour code of ink k.
    // Text replies: the "INK:" values in reply order.
    std::array<std::uint16_t, kMaxInkCodes> wInkCode;
    std::uint32_t dwInkStateBits; // derived from the ink levels after parsing
    std::uint32_t dwWarningBits;  // derived from the warning codes after parsing
    std::uint8_t byWarningCount;
    std::array<std::uint8_t, kMaxWarnings> byWarningCode;
    std::uint16_t wReserved;
    std::uint8_t byRcValue; // text "RC:"
    std::uint32_t dwCancel; // 1 when the printer reports a cancel (0x81)
    std::uint32_t dwField19Value;
    std::array<std::uint8_t, kField19DataSize> byField19Data;
    std::uint8_t byField18Value;
    std::uint32_t dwReserved1;
    std::uint32_t dwReserved2;
    std::uint32_t dwField06Is2;
    std::uint32_t dwField06Is1;
    std::uint32_t dwField24Bits;
    std::uint32_t dwField0EBits;
    // The field's own length, which may exceed the bytes kept: readers clamp to kField1FSize.
    std::uint32_t dwField1FCount;
    std::array<std::uint8_t, kField1FSize> byField1F;
    std::array<std::uint8_t, kMaxInks> byInkExtra; // fourth byte of 4-byte binary ink entries
    // Not filled by status replies; the ink queries keep the maintenance tanks here.
    std::uint8_t bySecondInkCount;
    std::array<std::uint8_t, kMaxInks> bySecondInk;
};

// Zeroes the whole record, padding included, then sets the fields that do not start at zero.
void InitStatusBuff(StatusBuff& buffer) noexcept;

} // namespace vig
