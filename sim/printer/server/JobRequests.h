#pragma once
// How a printer answers the job requests of the progress interface's stand-in (wire/JobWire.h):
// finding a job by its spooler ID, the printer's unfinished and current jobs, each job's items,
// and the commands, delete reasons and wait-reason acknowledgements it receives. What the
// interface does to a job is noted in the job's events (show jobs). No sockets here.

#include "RequestHandler.h"

namespace vigsim::printer {

// Interface commands (item 201).
inline constexpr std::uint32_t kCommandPause = 1;
inline constexpr std::uint32_t kCommandResume = 2;
inline constexpr std::uint32_t kCommandDelete = 3;
// Commands the printer takes and notes, without effect.
inline constexpr std::uint32_t kFirstQuietCommand = 10;
inline constexpr std::uint32_t kLastQuietCommand = 15;

// Under fault "empty" the printer knows no job (every request answers Nothing).
Answer HandleJobRequest(SimPrinter& printer, std::span<const std::uint8_t> payload, FaultKind fault);

// The bytes of a job's item as the interface hands them out; nullopt for an item that cannot be
// read, and for the remaining time while it is not known.
std::optional<std::vector<std::uint8_t>> JobItemBytes(const PrintJob& job, std::uint32_t item);

} // namespace vigsim::printer
