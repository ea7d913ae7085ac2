#include "status/portable/StatusParser.h"

#include "portable/ReplyBytes.h"
#include "status/portable/StatusReplyFormat.h"

namespace vig {

int StatusParser::ConvertStatusInfo(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                   TraceSink* trace)
{
    // Each format's parser initialises the buffer itself.
    const ReplyBytes bytes(reply, length);
    if (bytes.MatchAt(0, kBinaryReplyHeader)) return ConvertBinaryStatus(buffer, reply, length, trace);
    if (bytes.MatchAt(0, kTextReplyHeader)) return ConvertAsciiStatus(buffer, reply, length, trace);
    InitStatusBuff(buffer);
    return 0;
}

} // namespace vig
