#include "StatusReply.h"

namespace vigsim::printer {
namespace {

constexpr std::uint8_t kRecordState = 0x01;
constexpr std::uint8_t kRecordStatusNumber = 0xFE;
constexpr std::uint8_t kRecordNoStatus = 0xFF;

} // namespace

std::vector<std::uint8_t> EncodeRecordReply(const StatusFields& status)
{
    std::vector<std::uint8_t> reply{'h', 'b', 'm'};
    // A record that receivers step over before they reach the status number.
    if (status.printerState) reply.insert(reply.end(), {kRecordState, 1, *status.printerState});
    if (status.recordStatus)
        reply.insert(reply.end(), {kRecordStatusNumber, 1, *status.recordStatus});
    else
        reply.insert(reply.end(), {kRecordNoStatus, 0});
    return reply;
}

} // namespace vigsim::printer
