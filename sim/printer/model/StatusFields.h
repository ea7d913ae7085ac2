#pragma once
// Everything a status reply reports. The encoders turn this into bytes; the control language
// changes it.

#include "Ink.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vigsim::printer {

inline constexpr std::size_t kMaxInks = 12;      // receivers keep 10; more tests their limit
inline constexpr std::size_t kMaxWarnings = 40;  // receivers keep 30
inline constexpr std::size_t kMaxFieldData = 255;

// Binary field codes with commands of their own; every other code is a raw field.
inline constexpr std::uint8_t kFieldState = 0x01;
inline constexpr std::uint8_t kFieldError = 0x02;
inline constexpr std::uint8_t kFieldWarnings = 0x04;
inline constexpr std::uint8_t kFieldInks = 0x0F;
inline constexpr std::uint8_t kFieldCancel = 0x13;
inline constexpr std::uint8_t kFieldTanks = 0x25;  // this simulator's choice: one level byte per maintenance tank
// Raw fields that commands of their own set as numbers (first byte most significant).
inline constexpr std::uint8_t kFieldRcCode = 0x0E;     // the positions the printer asks to have checked
inline constexpr std::uint8_t kFieldLogoCheck = 0x24;  // the positions whose cartridge failed the logo check
// Raw fields of the media: the stacker (one byte, 1 open, 2 closed) and the trays that are not
// where the job needs them (one byte of bits).
inline constexpr std::uint8_t kFieldStacker = 0x06;
inline constexpr std::uint8_t kFieldTrays = 0x18;
inline constexpr std::uint8_t kStackerOpen = 1;
inline constexpr std::uint8_t kStackerClosed = 2;
inline constexpr std::uint8_t kCdDvdTrayOut = 0x01;
inline constexpr std::uint8_t kFeederTrayOut = 0x02;
inline constexpr std::size_t kMaxTanks = 10;

inline constexpr std::uint8_t kCancelRequested = 0x81;

bool IsStructuredField(std::uint8_t code) noexcept;

struct StatusFields {
    std::optional<std::uint8_t> printerState = 4;  // nullopt: the reply has no state field
    std::optional<std::uint8_t> errorCode;         // nullopt: no error field
    std::vector<Ink> inks;
    std::uint8_t inkEntrySize = 3;                 // 3, or 4 with the extra byte
    std::vector<std::uint8_t> warnings;
    std::vector<std::uint8_t> tanks;               // maintenance tank levels, binary field 0x25
    std::optional<bool> cancel;                    // field 0x13 / "CA:": 0x81 when true, 0x00 when false
    std::map<std::uint8_t, std::vector<std::uint8_t>> rawFields;  // binary fields by code, data bytes as sent
    std::optional<std::uint8_t> textRc;            // text "RC:" value
    std::optional<std::uint8_t> recordStatus = 1;  // record reply: status number, nullopt = "no status" record

    bool operator==(const StatusFields&) const = default;
};

// An idle printer with the four inks of the reference model, all full.
StatusFields IdleStatus();

// A number as a raw field's data: two bytes up to 0xFFFF, else four; first byte most significant.
std::vector<std::uint8_t> NumberField(std::uint32_t value);
// The number a raw field holds (its last four bytes), or nothing when the field is absent or empty.
std::optional<std::uint32_t> FieldNumber(const StatusFields& status, std::uint8_t code);

} // namespace vigsim::printer
