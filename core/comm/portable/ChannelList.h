#pragma once
// The communication library's channel list and the status channel table. Portable: the list is
// read byte by byte from the library's buffer, never by overlaying a structure.

#include <cstddef>
#include <cstdint>

namespace vig {

struct ChannelEntry {
    std::uint32_t dwChannel = 0;
    std::uint16_t wMode = 0;
};

inline constexpr std::size_t kChannelEntryBytes = 8;

// Mode bits of a channel.
inline constexpr std::uint16_t kModeStatus = 0x4;
inline constexpr std::uint16_t kModeCommand = 0x3;
inline constexpr std::uint16_t kModeNetwork = 0x8000;

// The command channel and the reply format of each status channel.
inline constexpr std::uint32_t kCommandChannel = 0x10000005;
enum class ReplyFormat { None = 0, StatusReply = 1, RecordReply = 2 };

// Status channels in order of preference; index 5 and beyond give 0.
std::uint32_t StatusChannelAt(int index);
ReplyFormat ReplyFormatOf(std::uint32_t channel);

// Entry `index` of a list of `count` entries held in `bytes` (of `size` bytes); false when the entry
// lies outside the count or the buffer.
bool ReadChannelEntry(const std::uint8_t* bytes, std::size_t size, int count, int index, ChannelEntry& entry);

} // namespace vig
