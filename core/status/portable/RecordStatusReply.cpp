// Record reply of the network status channel: magic, then records of type (1 byte), length m
// (1 byte) and m data bytes. The status record carries the status number as its first data byte.

#include "status/portable/StatusParser.h"
#include "portable/ReplyBytes.h"
#include "status/portable/StatusReplyFormat.h"

#include <cstdint>

namespace vig {
namespace {

constexpr std::uint8_t kRecordStatus = 0xFE;
constexpr std::uint8_t kRecordEnd = 0xFF;

} // namespace

bool StatusParser::ReadRecordStatus(const unsigned char* reply, std::size_t length, int& statusNumber)
{
    const ReplyBytes bytes(reply, length);
    if (!bytes.MatchAt(0, kRecordReplyMagic)) return false;
    std::size_t pos = kRecordReplyMagic.size();
    for (;;) {
        std::uint8_t type = 0, size = 0;
        if (!bytes.At(pos, type) || type == kRecordEnd) return false;
        // A cut record means the reply is truncated; nothing in it is trusted.
        if (!bytes.At(pos + 1, size) || !bytes.Has(pos + 2, size)) return false;
        if (type == kRecordStatus) {
            std::uint8_t number = 0;
            if (!bytes.Sub(pos + 2, size).At(0, number)) return false;
            statusNumber = number;
            return true;
        }
        pos += 2 + size;
    }
}

} // namespace vig
