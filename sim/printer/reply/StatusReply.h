#pragma once
// The printer's status replies, byte for byte:
//   binary  "@BDC ST2" CR LF, field-area length (16-bit LE), fields: code, length, data
//   text    "@BDC ST" CR LF, "TAG:value;" fields, form feed (0x0C)
//   record  "hbm", records: type, length, data; type 0xFE carries a status number, 0xFF none
// and the channel list that the communication library hands out.

#include "../model/Channel.h"
#include "../model/StatusFields.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vigsim::printer {

std::vector<std::uint8_t> EncodeBinaryReply(const StatusFields& status);
std::vector<std::uint8_t> EncodeTextReply(const StatusFields& status);
std::vector<std::uint8_t> EncodeRecordReply(const StatusFields& status);
std::vector<std::uint8_t> EncodeStatusReply(const StatusFields& status, ReplyFormat format);

// 8 bytes per channel: number (32-bit LE), mode word (16-bit LE), two zero bytes.
std::vector<std::uint8_t> EncodeChannelList(std::span<const Channel> channels);

} // namespace vigsim::printer
