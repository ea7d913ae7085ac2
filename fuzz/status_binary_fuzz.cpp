// Feeds arbitrary bytes to the binary status reply parser: raw through the dispatcher, behind the
// binary header when the input lacks it, and behind the header and a length that matches the input
// so the fuzzer reaches the fields at once.
#include "status/portable/StatusParser.h"
#include "status/portable/StatusReplyFormat.h"
#include "status_fuzz_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using vig::StatusParser;
using vig::StatusBuff;
using vigfuzz::Check;

constexpr std::array<std::uint8_t, 6> kCartridgeCodes{1, 3, 6, 4, 7, 5};

bool IsCartridgeCode(std::uint16_t code)
{
    for (std::uint8_t known : kCartridgeCodes)
        if (code == known) return true;
    return false;
}

void CheckBinary(const vigfuzz::ExactBytes& reply)
{
    StatusBuff buffer;
    if (vigfuzz::ParseAndCheck(StatusParser::ConvertBinaryStatus, reply, buffer) == 0) return;
    Check(buffer.byInkCodeCount == buffer.byInkCount);
    for (std::size_t k = 0; k < buffer.byInkCount; ++k) Check(IsCartridgeCode(buffer.wInkCode[k]));
    for (std::size_t k = buffer.byInkCount; k < vig::kMaxInks; ++k)
        Check(buffer.wInkCode[k] == 0 && buffer.wInkCode[vig::kMaxInks + k] == 0 && buffer.byInkExtra[k] == 0xFF);
    Check(buffer.dwField06Is1 + buffer.dwField06Is2 <= 1);
    Check(buffer.byRcValue == 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vigfuzz::ExactBytes raw("", data, size);
    StatusBuff buffer;
    const int dispatched = vigfuzz::ParseAndCheck(StatusParser::ConvertStatusInfo, raw, buffer);
    const std::string_view header = vig::kBinaryReplyHeader;
    const bool hasHeader = size >= header.size() && std::string_view(reinterpret_cast<const char*>(data), header.size()) == header;
    if (hasHeader) {
        StatusBuff direct;
        Check(vigfuzz::ParseAndCheck(StatusParser::ConvertBinaryStatus, raw, direct) == dispatched);
        CheckBinary(raw);
        return 0;
    }

    CheckBinary(vigfuzz::ExactBytes(header, data, size));
    const std::size_t length = size > 0xFFFF ? 0xFFFF : size;
    std::string withLength(header);
    withLength += static_cast<char>(length & 0xFF);
    withLength += static_cast<char>(length >> 8);
    CheckBinary(vigfuzz::ExactBytes(withLength, data, size));
    return 0;
}
