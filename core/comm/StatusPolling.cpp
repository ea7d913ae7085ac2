/*
 * Maps the printing side's communication state to a pass result and chooses the wait before the
 * next pass.
 */
#include "comm/StatusPolling.h"

#include "comm/ChannelList.h"

namespace vig {

int ResultOfComStatus(std::uint32_t comStatus)
{
    switch (comStatus) {
    case 1: return 1;
    case 0: return -1;
    case 3: return -2;
    case 4: return -3;
    case 5: return -4;
    default: return 0;
    }
}

int SecondsToNextPass(bool printing, bool channelOpen, std::uint16_t channelMode, int localSeconds,
                      int networkSeconds)
{
    // Printing outranks the network interval: a job is followed every second on any channel.
    if (printing) return 1;
    if (channelOpen && (channelMode & kModeNetwork) != 0) return networkSeconds;
    return localSeconds;
}

} // namespace vig
