#pragma once
// A channel the printer offers: its number, its mode word and the status reply format it answers with.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vigsim::printer {

enum class ReplyFormat { Binary, Text, Record };

// Mode bits as the communication library reports them.
inline constexpr std::uint16_t kModeCommand = 0x3;  // bits 0x1 and 0x2 together
inline constexpr std::uint16_t kModeStatus = 0x4;
inline constexpr std::uint16_t kModeNetwork = 0x8000;

struct Channel {
    std::uint32_t number = 0;
    std::uint16_t mode = 0;
    ReplyFormat format = ReplyFormat::Binary;

    bool operator==(const Channel&) const = default;
};

std::string_view FormatName(ReplyFormat format) noexcept;
std::optional<ReplyFormat> ParseFormat(std::string_view word);

} // namespace vigsim::printer
