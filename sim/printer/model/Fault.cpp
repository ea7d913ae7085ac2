/*
 * Decides whether a request meets the printer's fault, and translates faults to and from words. A
 * fault carries a mask of request kinds and a countdown; both Take functions go through
 * TakeFaultOf, which tests the mask and counts down. Wire requests use one bit per operation, and
 * SNMP has a separate bit.
 */
#include "Fault.h"

#include "../control/Words.h"

#include <array>

namespace vigsim::printer {
namespace {

// ParseFaultKind knows only the kinds listed here, so a new kind needs an entry here and a name in
// FaultKindName.
constexpr std::array<FaultKind, 8> kKinds{FaultKind::None,   FaultKind::NoReply, FaultKind::Slow,
                                          FaultKind::Garbage, FaultKind::Drop,    FaultKind::Busy,
                                          FaultKind::Empty,  FaultKind::BadReply};

// Used both to parse request names and to list them in DescribeFault.
constexpr std::array<wire::Op, 8> kOps{wire::Op::DeviceId, wire::Op::Channels, wire::Op::Open,  wire::Op::Status,
                                       wire::Op::Send,     wire::Op::Receive,  wire::Op::Close, wire::Op::Job};

std::uint32_t Bit(wire::Op op) { return 1u << static_cast<unsigned>(op); }


FaultKind TakeFaultOf(Fault& fault, std::uint32_t bit)
{
    // A request outside the mask leaves the countdown alone.
    if (fault.kind == FaultKind::None || (fault.requests & bit) == 0 || fault.remaining == 0) return FaultKind::None;
    const FaultKind kind = fault.kind;
    // A negative count never runs down. With remaining 2, the first hit leaves 1 and the second
    // resets the fault to None, which is why kind is saved beforehand.
    if (fault.remaining > 0 && --fault.remaining == 0) fault = Fault{};
    return kind;
}

} // namespace

FaultKind TakeFault(Fault& fault, wire::Op op) { return TakeFaultOf(fault, Bit(op)); }

FaultKind TakeSnmpFault(Fault& fault) { return TakeFaultOf(fault, kSnmpRequests); }

std::string_view FaultKindName(FaultKind kind) noexcept
{
    switch (kind) {
    case FaultKind::None: return "none";
    case FaultKind::NoReply: return "noreply";
    case FaultKind::Slow: return "slow";
    case FaultKind::Garbage: return "garbage";
    case FaultKind::Drop: return "drop";
    case FaultKind::Busy: return "busy";
    case FaultKind::Empty: return "empty";
    case FaultKind::BadReply: return "badreply";
    }
    return "?";
}

std::optional<FaultKind> ParseFaultKind(std::string_view word)
{
    for (const FaultKind kind : kKinds)
        if (SameWord(word, FaultKindName(kind))) return kind;
    return std::nullopt;
}

std::optional<std::uint32_t> ParseRequestKind(std::string_view word)
{
    for (const wire::Op op : kOps)
        if (SameWord(word, wire::OpName(op))) return Bit(op);
    if (SameWord(word, "snmp")) return kSnmpRequests;
    return std::nullopt;
}

std::string DescribeFault(const Fault& fault)
{
    if (fault.kind == FaultKind::None) return "none";
    std::string text(FaultKindName(fault.kind));
    if (fault.kind == FaultKind::Slow) text += " " + std::to_string(fault.delayMs) + " ms";
    // Only the full mask reads as every request; naming each kind one by one still gives a list.
    if (fault.requests == kAllRequests) {
        text += ", every request";
    } else {
        std::string list;
        for (const wire::Op op : kOps)
            if (fault.requests & Bit(op)) list += (list.empty() ? "" : " ") + std::string(wire::OpName(op));
        if (fault.requests & kSnmpRequests) list += (list.empty() ? "" : " ") + std::string("snmp");
        text += ", requests: " + list;
    }
    if (fault.remaining > 0) text += ", " + std::to_string(fault.remaining) + " more time(s)";
    return text;
}

} // namespace vigsim::printer
