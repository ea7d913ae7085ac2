#pragma once
// The printer's side of the remote-mode commands, on a channel or carried by SNMP:
//   "st"  status request                  -> the status reply in the channel's format
//   "ii"  chip data of slot N (01 N)      -> "@BDC PS" CR LF "II:01;PDY:18;...;LOG:NORVA;" FF
//   "ex"  cartridge-chip replacement      -> "ex:OK;"
//   "rj"  reset with job id and job name  -> "rj:OK;" (or NA, BUSY or nothing on demand)

#include "../model/SimPrinter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer {

struct CommandOutcome {
    std::string description;                           // "st", "ii slot 3", "rj job 0x00008001 ...", ...
    std::optional<std::vector<std::uint8_t>> reply;    // nullopt: the printer stays silent
};

inline constexpr const char* kChipReplacedReply = "ex:OK;";

// Counts down the job-reset rule of the printer when "rj" comes.
CommandOutcome AnswerCommand(SimPrinter& printer, ReplyFormat statusFormat, std::span<const std::uint8_t> bytes);

} // namespace vigsim::printer
