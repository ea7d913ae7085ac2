#pragma once
// What a cartridge's chip tells the "ii" query: production date, chip and ink codes, logo. Each
// slot answers with its ink's defaults until a control command changes it.

#include "Ink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vigsim::printer {

inline constexpr std::size_t kMaxLogo = 32;
inline constexpr std::size_t kMaxChipTag = 8;
inline constexpr std::size_t kChipHeaderSize = 9;  // "@BDC PS" CR LF
inline constexpr std::uint8_t kChipEnd = 0x0C;     // the form feed after the last item

enum class ChipAnswer {
    Data,    // "@BDC PS" CR LF "II:vv;" items, form feed
    Silent,  // no reply at all
    Error,   // "@BDC PS" CR LF "II:NA;" form feed
};

struct ChipData {
    ChipAnswer answer = ChipAnswer::Data;
    std::string tag = "II";  // what stands before the version's ":" ("ii" is as good; others are not)
    std::uint8_t version = 1;
    std::optional<std::uint8_t> year;    // PDY, two hex digits
    std::optional<std::uint8_t> month;   // PDM
    std::optional<std::uint16_t> chip1;  // IC1, four hex digits
    std::optional<std::uint16_t> chip2;  // IC2
    std::optional<std::uint8_t> ink1;    // IK1, two hex digits
    std::optional<std::uint8_t> ink2;    // IK2
    std::optional<std::string> logo;     // LOG, printable ASCII without ';'
    std::optional<std::uint8_t> end = kChipEnd;  // the byte after the last item (0x0C or 0xFF); none: nothing

    bool operator==(const ChipData&) const = default;
};

// Year 0x18, month 0x03, IC1 = the cartridge code, IC2 = the colour code, IK1 and IK2 the same
// as bytes, logo "NORVA".
ChipData DefaultChip(const Ink& ink);

// The reply bytes; nullopt for a silent chip.
std::optional<std::vector<std::uint8_t>> EncodeChipReply(const ChipData& chip);
// The reply as text for people: the part after the header, and the end byte when it is not 0x0C.
std::string DescribeChipReply(const std::vector<std::uint8_t>& reply, const ChipData& chip);
// The reply of a slot that holds no chip.
std::vector<std::uint8_t> NoChipReply();

bool ValidLogo(const std::string& text);
// 1 to 8 printable characters without ';' or ':'.
bool ValidChipTag(const std::string& text);

} // namespace vigsim::printer
