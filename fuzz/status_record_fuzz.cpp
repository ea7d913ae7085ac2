// Feeds arbitrary bytes to the record reply reader, as they are and behind the record magic when
// the input lacks it.
#include "status/portable/StatusParser.h"
#include "status/portable/StatusReplyFormat.h"
#include "status_fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using vig::StatusParser;
using vigfuzz::Check;

void CheckRecord(const vigfuzz::ExactBytes& reply)
{
    constexpr int kUntouched = -1000;
    int status = kUntouched;
    const bool found = StatusParser::ReadRecordStatus(reply.Data(), reply.Size(), status);
    Check(found ? status >= 0 && status <= 0xFF : status == kUntouched);
    // Not a status reply of the other formats.
    vig::StatusBuff buffer;
    if (found) Check(StatusParser::ConvertStatusInfo(buffer, reply.Data(), reply.Size()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view magic = vig::kRecordReplyMagic;
    const vigfuzz::ExactBytes raw("", data, size);
    CheckRecord(raw);
    if (size < magic.size() || std::string_view(reinterpret_cast<const char*>(data), magic.size()) != magic)
        CheckRecord(vigfuzz::ExactBytes(magic, data, size));
    return 0;
}
