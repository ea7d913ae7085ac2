/*
 * Turns scenario text into a list of numbered commands, running each one on a trial copy of the
 * printers first. The copy and the control context last for the whole text, so a command is
 * checked against the effects of the lines before it. The first failure ends loading, with the
 * file name and line number in the error.
 */
#include "Scenario.h"

#include "ControlRunner.h"
#include "Words.h"

namespace vigsim::printer {

bool LoadScenario(std::string name, std::string_view text, const PrinterSet& printers, Scenario& out, std::string& error)
{
    out = Scenario{};
    out.name = std::move(name);
    if (text.size() > kMaxScenarioBytes) {
        error = out.name + ": larger than " + std::to_string(kMaxScenarioBytes) + " bytes";
        return false;
    }
    PrinterSet trial = printers;
    ControlContext context;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest of the text is the last line, and removing all of it
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::string where = out.name + ":" + std::to_string(number) + ": ";
        std::string splitError;
        const auto words = SplitWords(line, splitError);
        if (!words) {
            error = where + splitError;
            return false;
        }
        // Skipped lines are still counted, so stored numbers match the file.
        if (words->empty()) continue;
        if (SameWord(words->front(), "play") || SameWord(words->front(), "stop")) {
            error = where + "a scenario cannot play or stop scenarios";
            return false;
        }
        const ControlResult result = RunCommand(trial, context, line);
        if (!result.ok) {
            error = where + result.error;
            return false;
        }
        // Waits are added up here, not slept through.
        out.totalWaitMs += result.waitMs;
        out.lines.push_back({number, std::string(line)});
    }
    return true;
}

} // namespace vigsim::printer
