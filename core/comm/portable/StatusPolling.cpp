/*
 * Turns a stored communication state into a pass result and picks the wait before the next pass.
 */
#include "comm/portable/StatusPolling.h"

#include "comm/portable/BdApiResults.h"
#include "comm/portable/ChannelList.h"
#include "registry/ComStatus.h"

namespace vig {

int ResultOfComStatus(std::uint32_t comStatus)
{
    switch (comStatus) {
    case kComStored: return kPassGoesOn;
    case kComFailedQuiet: return kPassNoModel;
    case kComOtherModel: return kPassOtherModel;
    case kComFailedReported: return kPassComReported;
    case kComOffline: return kPassOffline;
    default: return kPassNothingNew;
    }
}

int SecondsToNextPass(bool printing, bool channelOpen, std::uint16_t channelMode, int localSeconds,
                      int networkSeconds)
{
    // Tested first, so printing shortens the wait on a network channel too.
    if (printing) return 1;
    // The mode counts only while the channel is open.
    if (channelOpen && (channelMode & kModeNetwork) != 0) return networkSeconds;
    return localSeconds;
}

} // namespace vig
