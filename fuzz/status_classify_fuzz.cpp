// Classifies arbitrary replies the way the status object does: the first input byte picks the
// channel, the forced status and the ink count, the rest is the reply, behind a binary, text or
// record header when the input lacks one.
#include "status/portable/StatusClassify.h"
#include "status/portable/StatusTables.h"
#include "status_fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using vigfuzz::Check;

constexpr std::uint32_t kChannels[] = {0x4, 0x10000005, 0x10010003, 0x10000003, 0x2000001, 0, 0x99};
constexpr std::string_view kHeaders[] = {"", "@BDC ST2\r\n", "@BDC ST\r\n"};

void ClassifyOnce(const vigfuzz::ExactBytes& reply, std::uint8_t control)
{
    vig::StatusRequest request;
    request.channel = kChannels[control % std::size(kChannels)];
    request.reply = reply.Data();
    request.length = reply.Size();
    request.forcedStatus = (control & 0x80) ? 59 : 0;
    request.networkFlag = (control >> 3) & 1;
    request.value = (control >> 4) & 1;
    request.inkColorNum = (control >> 5) & 7;
    vigfuzz::CheckingSink sink;
    vig::StatusClassification out;
    if (!vig::ClassifyStatus(request, out, &sink)) return;
    // A classification always ends on a row of the reply's format.
    Check(out.rowIndex >= 0);
    Check(out.row.format == out.format);
    Check(!out.hasBuffer || out.format == vig::kFormatStatusReply);
    const vig::InkPositionChoice choice =
        vig::ChooseInkPositions(out.row.detailId, out.buffer.dwInkStateBits, out.buffer.dwWarningBits);
    Check(choice.positions < (1u << vig::kMessageInkPositions));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    for (std::string_view header : kHeaders) ClassifyOnce(vigfuzz::ExactBytes(header, data + 1, size - 1), control);
    return 0;
}
