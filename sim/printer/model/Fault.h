#pragma once
// Faults a printer can be told to show: what it does wrong, and to which requests.

#include "../wire/SimWire.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vigsim::printer {

enum class FaultKind {
    None,
    NoReply,   // reads the request and never answers
    Slow,      // answers after a delay
    Garbage,   // answers with bytes that are no frame at all
    Drop,      // ends the connection instead of answering
    Busy,      // answers "busy"
    Empty,     // answers with nothing: no status, no reply, an empty device ID, no channels
    BadReply,  // answers in good order, but the status or reply bytes are random
};

inline constexpr std::uint32_t kAllRequests = 0xFFFFFFFF;
// SNMP datagrams to a network printer, beside the bits (1 << op) of the wire requests.
inline constexpr std::uint32_t kSnmpRequests = 1u << 16;

struct Fault {
    FaultKind kind = FaultKind::None;
    std::uint32_t delayMs = 0;           // Slow
    std::uint32_t requests = kAllRequests;  // bit (1 << op) per request kind hit
    int remaining = -1;                  // -1: until cleared; else the number of requests still to hit

    bool operator==(const Fault&) const = default;
};

// The fault that a request of this kind meets now (None when it is not hit), counting it down.
FaultKind TakeFault(Fault& fault, wire::Op op);
FaultKind TakeSnmpFault(Fault& fault);

std::optional<FaultKind> ParseFaultKind(std::string_view word);
std::string_view FaultKindName(FaultKind kind) noexcept;
// The request bit of a word: a wire request's name or "snmp".
std::optional<std::uint32_t> ParseRequestKind(std::string_view word);
std::string DescribeFault(const Fault& fault);

} // namespace vigsim::printer
