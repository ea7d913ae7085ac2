/*
 * Keeps the status channels and their reply formats in one table, so that order and format cannot
 * drift apart, and decodes entries of the library's channel list.
 */
#include "comm/portable/ChannelList.h"

#include <iterator>

namespace vig {

namespace {

struct StatusChannelRow {
    std::uint32_t dwChannel;
    ReplyFormat format;
};

constexpr StatusChannelRow kStatusChannels[] = {
    {0x4, ReplyFormat::StatusReply},        {0x10000005, ReplyFormat::StatusReply},
    {0x10010003, ReplyFormat::StatusReply}, {0x10000003, ReplyFormat::StatusReply},
    {0x2000001, ReplyFormat::RecordReply},
};

} // namespace

std::uint32_t StatusChannelAt(int index)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kStatusChannels)) return 0;
    return kStatusChannels[index].dwChannel;
}

ReplyFormat ReplyFormatOf(std::uint32_t channel)
{
    for (const StatusChannelRow& row : kStatusChannels)
        if (row.dwChannel == channel) return row.format;
    return ReplyFormat::None;
}

bool ReadChannelEntry(const std::uint8_t* bytes, std::size_t size, int count, int index, ChannelEntry& entry)
{
    if (!bytes || index < 0 || index >= count) return false;
    const std::size_t offset = static_cast<std::size_t>(index) * kChannelEntryBytes;
    // Compares by subtraction so that nothing can wrap: in 20 bytes, entry 2 starts at 16, has 4
    // bytes left and is refused.
    if (offset > size || size - offset < kChannelEntryBytes) return false;
    const std::uint8_t* p = bytes + offset;
    // The low byte comes first: 05 00 00 10 reads as 0x10000005.
    entry.dwChannel = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    entry.wMode = static_cast<std::uint16_t>(p[4] | p[5] << 8);
    return true;
}

} // namespace vig
