#pragma once
// What the printer's status replies carry now: its status fields, and the job it prints. While a
// job prints and is not paused, a ready printer (state 4) reads as printing (state 3, and record
// status 1 reads as 11). While a job prints, the binary reply names it in field 0x19: 0, the
// spooler job ID (32-bit LE), the 32 bytes of its host job name. A raw field 0x19 set by hand
// wins.

#include "SimPrinter.h"

namespace vigsim::printer {

inline constexpr std::uint8_t kFieldJob = 0x19;
inline constexpr std::uint8_t kStateReady = 4;
inline constexpr std::uint8_t kStatePrinting = 3;

StatusFields ReportedStatus(const SimPrinter& printer);

} // namespace vigsim::printer
