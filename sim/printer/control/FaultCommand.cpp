/*
 * Parses a fault command into a local Fault and stores it in the printer as the last step, so a
 * bad word leaves the earlier fault in force. The kind comes first and, for slow, the delay right
 * after it; request kinds and once or times may then follow in any order. For example, "fault slow
 * 500 status times 3" gives a delay of 500 ms, the status bit and a remaining count of 3.
 */
#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

namespace vigsim::printer {

// fault KIND [MS] [REQUEST...] [once | times N]
void CommandFault(CommandCall& call)
{
    const char* usage = "usage: fault noreply|slow MS|garbage|drop|busy|empty|badreply|none [REQUEST...] [once|times N]";
    const std::optional<FaultKind> kind = call.Count() >= 2 ? ParseFaultKind(call.Word(1)) : std::nullopt;
    if (!kind) return call.Fail(usage);
    Fault fault;
    fault.kind = *kind;
    std::size_t next = 2;
    // Clears the fault by storing one of kind None; further words are refused because they would
    // have nothing to limit.
    if (*kind == FaultKind::None) {
        if (call.Count() != 2) return call.Fail(usage);
        call.Printer().fault = fault;
        return;
    }
    if (*kind == FaultKind::Slow) {
        const auto delay = call.Count() > next ? ParseNumber(call.Word(next), kMaxWaitMs) : std::nullopt;
        if (!delay) return call.Fail("usage: fault slow MS ...");
        fault.delayMs = *delay;
        ++next;
    }
    // Collects the named kinds as bits, so "status send" selects both. It stays 0 when none is
    // named, and the Fault then keeps its default set of requests.
    std::uint32_t requests = 0;
    for (; next < call.Count(); ++next) {
        const std::string& word = call.Word(next);
        if (SameWord(word, "all")) {
            requests = kAllRequests;
        } else if (SameWord(word, "once")) {
            fault.remaining = 1;
        } else if (SameWord(word, "times")) {
            const auto times = next + 1 < call.Count() ? ParseNumber(call.Word(next + 1), 1000000) : std::nullopt;
            if (!times || *times == 0) return call.Fail("usage: ... times N (N from 1)");
            fault.remaining = static_cast<int>(*times);
            ++next;
        } else if (const std::optional<std::uint32_t> bit = ParseRequestKind(word)) {
            requests |= *bit;
        } else {
            return call.Fail("unknown request kind " + word +
                             " (deviceid channels open status send receive close job snmp all)");
        }
    }
    if (requests != 0) fault.requests = requests;
    call.Printer().fault = fault;
}

} // namespace vigsim::printer
