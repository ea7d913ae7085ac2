#pragma once
// Scenario files: control commands played one after the other, "wait MS" between them.
// Blank lines and "#" comments are left out. A scenario is checked as a whole before it plays:
// every command is tried on a copy of the printers, so a mistake on line 40 shows before line 1 runs.

#include "../model/SimPrinter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

inline constexpr std::size_t kMaxScenarioBytes = 1024 * 1024;

struct ScenarioLine {
    std::size_t number = 0;  // 1 = first line of the file
    std::string text;
};

struct Scenario {
    std::string name;
    std::vector<ScenarioLine> lines;
    std::uint64_t totalWaitMs = 0;  // one pass
};

// error names the line ("demo.scn:12: unknown command ...").
bool LoadScenario(std::string name, std::string_view text, const PrinterSet& printers, Scenario& out, std::string& error);

} // namespace vigsim::printer
