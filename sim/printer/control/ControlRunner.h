#pragma once
// The control language: one command per line, words separated by blanks, "#" starts a comment.
// `help` lists every command; README.md teaches them. The runner only changes the printers'
// model; waiting, playing scenarios and quitting are left to its caller through the result.

#include "../model/SimPrinter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

inline constexpr std::size_t kMaxControlLine = 4096;
inline constexpr std::uint32_t kMaxWaitMs = 10 * 60 * 1000;

// What one source of commands (the console, a control connection, a scenario) has chosen.
struct ControlContext {
    std::size_t printer = 0;  // index of the printer that commands act on
};

struct ControlResult {
    bool ok = true;
    std::string error;
    std::vector<std::string> lines;   // output for whoever gave the command
    std::uint32_t waitMs = 0;         // "wait": how long the caller pauses before its next command
    bool quit = false;
    std::optional<std::string> play;  // "play FILE": the scenario the caller starts
    bool stopPlaying = false;
};

ControlResult RunCommand(PrinterSet& printers, ControlContext& context, std::string_view line);

// One line per command: usage and what it does.
std::vector<std::string> HelpLines();

} // namespace vigsim::printer
