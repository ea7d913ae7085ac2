#pragma once
// One ink cartridge as the printer reports it, and the family's known inks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vigsim::printer {

// Level bytes with a meaning of their own (anything above 100 that is not one of these is
// reported as it stands; receivers treat it as 100).
inline constexpr std::uint8_t kLevelNotAvailable = 0x6E;  // 'n'
inline constexpr std::uint8_t kLevelReplace = 0x72;       // 'r'
inline constexpr std::uint8_t kLevelWrong = 0x77;         // 'w'
inline constexpr std::uint8_t kLevelUnrecognised = 0x69;  // 'i'

struct Ink {
    std::string name;              // "BK", "CY", ... or "#N" for an ink without a known name
    std::uint8_t cartridge = 0;    // cartridge code, first byte of the binary ink entry
    std::uint8_t colour = 0;       // colour code, second byte
    std::uint8_t level = 100;      // percent, or one of the special level bytes
    std::uint8_t extra = 0;        // fourth byte of 4-byte ink entries

    bool operator==(const Ink&) const = default;
};

// The family's inks by name (ignoring case): BK, CY, MA, YE, LC, LM.
std::optional<Ink> KnownInk(std::string_view name);

// "0".."255", "0x.." or one of the letters n, r, w, i.
std::optional<std::uint8_t> ParseLevel(std::string_view text);
// "80%", "n (not available)", "0x96" ...
std::string DescribeLevel(std::uint8_t level);

} // namespace vigsim::printer
