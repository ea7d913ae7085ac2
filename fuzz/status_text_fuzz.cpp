// Feeds arbitrary bytes to the text status reply parser: raw through the dispatcher, and behind the
// text header when the input lacks it.
#include "status/portable/StatusParser.h"
#include "status/portable/StatusReplyFormat.h"
#include "status_fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using vig::StatusParser;
using vig::StatusBuff;
using vigfuzz::Check;

// Takes a reply that starts with the text header. ParseAndCheck has already compared a rejected
// reply's record with the initial one, so only accepted replies need the checks here.
void CheckText(const vigfuzz::ExactBytes& reply)
{
    StatusBuff buffer;
    if (vigfuzz::ParseAndCheck(StatusParser::ConvertAsciiStatus, reply, buffer) == 0) return;
    // Slots past the reported count must be zero, so no code is left over beyond it.
    for (std::size_t i = buffer.byInkCodeCount; i < vig::kMaxInkCodes; ++i) Check(buffer.wInkCode[i] == 0);
    // Binary-only fields stay as they started.
    const StatusBuff initial = vigfuzz::InitialBuffer();
    Check(buffer.dwField19Value == initial.dwField19Value && buffer.dwField0EBits == initial.dwField0EBits &&
          buffer.dwField24Bits == initial.dwField24Bits && buffer.dwField1FCount == initial.dwField1FCount &&
          buffer.byField18Value == initial.byField18Value && buffer.byInkExtra == initial.byInkExtra);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vigfuzz::ExactBytes raw("", data, size);
    StatusBuff buffer;
    // Without the header this result is compared with nothing, but ParseAndCheck still tests the
    // record's general promises.
    const int dispatched = vigfuzz::ParseAndCheck(StatusParser::ConvertStatusInfo, raw, buffer);
    const std::string_view header = vig::kTextReplyHeader;
    // The size is tested first so that the view never reaches past a short input.
    const bool hasHeader = size >= header.size() && std::string_view(reinterpret_cast<const char*>(data), header.size()) == header;
    if (hasHeader) {
        StatusBuff direct;
        // For a reply with the text header, the dispatcher must return what the text parser
        // returns when called directly.
        Check(vigfuzz::ParseAndCheck(StatusParser::ConvertAsciiStatus, raw, direct) == dispatched);
        CheckText(raw);
        return 0;
    }
    // Putting the header in front lets inputs without it get past the header and into the text
    // parser's fields.
    CheckText(vigfuzz::ExactBytes(header, data, size));
    return 0;
}
