#pragma once
// How a printer answers one request of the wire protocol. No sockets here: the server reads the
// frame, calls this with the printers' lock held, and sends (or, under a fault, withholds) the answer.

#include "../model/SimPrinter.h"
#include "../wire/SimWire.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer {

// One connection's view of the printer.
struct Session {
    std::optional<std::uint32_t> channel;              // bound by Open
    std::deque<std::vector<std::uint8_t>> replies;     // replies to commands, oldest first
};

struct Answer {
    wire::Outcome outcome = wire::Outcome::Ok;
    std::vector<std::uint8_t> payload;
    std::uint32_t waitMs = 0;  // Receive with nothing to give: how long to wait before saying so
    std::string log;           // what happened, for the simulator's log
};

inline constexpr std::size_t kMaxQueuedReplies = 16;

// Callers build the log text before they hand over the payload it describes: the order in which
// arguments are evaluated is not fixed.
Answer MakeAnswer(wire::Outcome outcome, std::string log, std::vector<std::uint8_t> payload = {});

Answer HandleRequest(SimPrinter& printer, Session& session, std::uint8_t code, std::span<const std::uint8_t> payload,
                     FaultKind fault, std::mt19937& random);

} // namespace vigsim::printer
