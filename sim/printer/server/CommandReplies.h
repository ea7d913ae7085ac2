#pragma once
// The printer's side of the remote-mode commands sent on a channel. Only the status request "st"
// is answered so far (with the channel's status reply); the others are recognised and logged.

#include "../model/SimPrinter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer {

struct CommandOutcome {
    std::string description;                           // "st", "ii slot 3", "rj job 0x00008001", ...
    std::optional<std::vector<std::uint8_t>> reply;    // nullopt: the printer stays silent
};

CommandOutcome AnswerCommand(const SimPrinter& printer, const Channel& channel, std::span<const std::uint8_t> bytes);

} // namespace vigsim::printer
