#pragma once
// How a network printer answers one SNMP datagram. No sockets here: the SNMP server reads the
// datagram, calls this with the printers' lock held, and sends (or, under a fault, withholds or
// delays) the answer.

#include "../model/SimPrinter.h"

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer {

struct SnmpAnswer {
    std::optional<std::vector<std::uint8_t>> datagram;  // nullopt: no answer
    std::string log;
};

// Transport faults (slow, noreply, drop, garbage) are the server's; busy, empty and badreply change
// the answer here.
SnmpAnswer AnswerSnmp(SimPrinter& printer, std::span<const std::uint8_t> datagram, FaultKind fault,
                      std::mt19937& random);

// Whether the device ID's "CMD:" list holds "D4".
bool OffersD4(std::string_view deviceId);

} // namespace vigsim::printer
