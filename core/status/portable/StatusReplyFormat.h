#pragma once
// How the three kinds of status reply begin.

#include <cstddef>
#include <string_view>

namespace vig {

// Binary reply: header, 16-bit little-endian length of the field area, the fields.
constexpr std::string_view kBinaryReplyHeader = "@BDC ST2\r\n";
constexpr std::size_t kBinaryFieldAreaOffset = kBinaryReplyHeader.size() + 2;

// Text reply: header, then "TAG:value;" fields up to a 0x0C or 0xFF.
constexpr std::string_view kTextReplyHeader = "@BDC ST\r\n";

// Record reply of the network channel: magic, then type, length, data records.
constexpr std::string_view kRecordReplyMagic = "hbm";

} // namespace vig
