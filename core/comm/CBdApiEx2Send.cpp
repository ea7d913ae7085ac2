// CBdApiEx2, sending: a command on the open channel and the printer's reply (the CBdApiEx layer).
#include "comm/CBdApiEx2.h"

#include "comm/portable/CommandForm.h"
#include "comm/portable/SizeProtocol.h"
#include "comm/portable/SnmpPrinterReply.h"
#include "portable/ReplyBytes.h"
#include "trace/ScopeTraceSink.h"
#include "portable/TracePrint.h"
#include "trace/TraceScope.h"

namespace vig {
namespace {

// These limits go into both BDReceive calls of GetPrinterReply, the size query and the fetch, so
// each bounds one call and not the whole exchange.
constexpr DWORD kSnmpReplyTimeoutMs = 2000;
constexpr DWORD kReplyTimeoutMs = 5000;

void Dump(TraceScope& trace, const char* title, std::span<const std::uint8_t> bytes)
{
    ScopeTraceSink sink(trace);
    TraceHexDump(SinkIfOn(sink), title, ReplyBytes(bytes.data(), bytes.size()));
}

} // namespace

// Sends, then reads the answer on the same thread. The reply is emptied first, so a caller never
// finds an earlier answer in it after a failure. A BDSend result of 0 or more counts as sent and
// leads on to GetPrinterReply.
int CBdApiEx2::CommonBDSend(const BYTE* bytes, DWORD count, CountedBytes& reply)
{
    TraceScope trace(L"CBdApiEx::CommonBDSend");
    reply = CountedBytes{};
    const int handle = OpenChannelHandle();
    if (handle < 0) return kCmdNoChannel;
    trace.Print(L"BDSend : before\n");
    const int result = BDSend(handle, bytes, count);
    trace.Print(L"BDSend : after\n");
    trace.Print(L"Result : %d\n", result);
    if (result < 0) return result;
    return GetPrinterReply(reply);
}

int CBdApiEx2::GetPrinterReply(CountedBytes& reply)
{
    TraceScope trace(L"CBdApiEx::GetPrinterReply");
    reply = CountedBytes{};
    const int handle = OpenChannelHandle();
    if (handle < 0) return kCmdNoChannel;
    const bool snmp = OpenChannelNumber() == kNetworkChannel;

    const DWORD timeoutMs = snmp ? kSnmpReplyTimeoutMs : kReplyTimeoutMs;
    // The first call asks for the size and the second fetches into a buffer of that size, with
    // kMaxCommandReplyBytes as the limit. The lambda gives both calls the same handle and
    // time-out.
    SizeProtocol<DWORD> ask(kMaxCommandReplyBytes);
    auto call = [&](BYTE* buffer, DWORD* size) { return BDReceive(handle, buffer, size, timeoutMs); };
    int result = ask.AskSize(call);
    if (snmp) trace.Print(L"BDReceive(1st) : iResult = %d, iSize = %d\n", result, static_cast<int>(ask.Asked()));
    if (result == kBdNothingReceived) return 0;
    // kBdMoreData is let through because it answers a size query: data is waiting that did not
    // fit. Other negative results end the exchange and reach the caller unchanged.
    if (result < 0 && result != kBdMoreData) return result;
    // A size that is refused is reported as 0, so callers see it as no reply; the trace line is
    // what tells the two apart.
    if (ask.Fetch(call) != SizeStep::Fetched) {
        trace.Print(L"reply size %u refused\n", static_cast<unsigned>(ask.Asked()));
        return 0;
    }
    result = ask.Result();
    const std::span<const std::uint8_t> bytes = ask.Answer();
    trace.Print(snmp ? L"BDReceive(2nd) : iResult = %d, iSize = %d\n" : L"iResult = %d, iSize = %d\n", result,
                static_cast<int>(bytes.size()));
    // The result is tested again because the fetch is a call of its own and can find nothing, or
    // fail, after the size query succeeded.
    if (result == kBdNothingReceived) return 0;
    if (result < 0) return result;
    if (snmp) {
        Dump(trace, "< REAL DATA >", bytes);
        // On the network channel the returned count is that of the unwrapped answer, not of the
        // packet received.
        return ReplyFromSnmpPacket(bytes, reply);
    }
    reply = CountedBytes(bytes);
    return static_cast<int>(reply.Count());
}

int CBdApiEx2::ReplyFromSnmpPacket(std::span<const std::uint8_t> packet, CountedBytes& reply)
{
    TraceScope trace(L"CBdApiEx::ReplyFromSnmpPacket");
    reply = CountedBytes{};
    const SnmpPrinterReply answer = ExtractPrinterReply(packet);
    switch (answer.outcome) {
    case SnmpReplyOutcome::DecodeFailed: trace.Print(L"Packet result error\n"); return 0;
    case SnmpReplyOutcome::ErrorStatus:
        trace.Print(L"Packet error : error status = %d, error index = %d\n", answer.decoded.errorStatus,
                    answer.decoded.errorIndex);
        // Written just for an error status. Later good replies do not reset it, so
        // LastSnmpErrorStatus gives the most recent error, not the state of the last exchange.
        m_bLastSnmpError.store(answer.decoded.errorStatus);
        return 0;
    // NoReply leaves the switch together with Reply so that its binding is still traced; the test
    // after the trace then returns 0 for it.
    case SnmpReplyOutcome::NoReply:
    case SnmpReplyOutcome::Reply: break;
    }
    trace.Print(L"iObjectIDNum : %d\n", static_cast<int>(answer.decoded.bindings.size()));
    if (answer.decoded.bindings.size() == 1) {
        const SnmpBinding& binding = answer.decoded.bindings.front();
        Dump(trace, "< OBJECT ID >", binding.objectId);
        Dump(trace, "< VALUE >", binding.value);
        trace.Print(L"iObjectValueLen = %d\n", static_cast<int>(binding.value.size()));
    }
    if (answer.outcome != SnmpReplyOutcome::Reply) return 0;
    reply = CountedBytes(answer.bytes);
    return static_cast<int>(reply.Count());
}

} // namespace vig
