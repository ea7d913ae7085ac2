#pragma once
// What a command's handler gets: the words of its line and the printer it acts on.

#include "ControlRunner.h"

#include <string>
#include <vector>

namespace vigsim::printer {

struct CommandCall {
    PrinterSet& printers;
    ControlContext& context;
    std::vector<std::string> words;
    ControlResult& result;

    SimPrinter& Printer() { return printers.printers[context.printer]; }
    std::size_t Count() const { return words.size(); }
    const std::string& Word(std::size_t i) const { return words[i]; }
    void Fail(std::string message)
    {
        result.ok = false;
        result.error = std::move(message);
    }
    void Say(std::string line) { result.lines.push_back(std::move(line)); }
};

using CommandHandler = void (*)(CommandCall& call);

// The handlers, grouped by subject.
void CommandSet(CommandCall& call);
void CommandInk(CommandCall& call);
void CommandInks(CommandCall& call);
void CommandRefill(CommandCall& call);
void CommandTanks(CommandCall& call);
void CommandModel(CommandCall& call);
void CommandWarn(CommandCall& call);
void CommandField(CommandCall& call);
void CommandFormat(CommandCall& call);
void CommandChannel(CommandCall& call);
void CommandPreset(CommandCall& call);
void CommandPresets(CommandCall& call);
void CommandFault(CommandCall& call);
void CommandShow(CommandCall& call);
void CommandDump(CommandCall& call);
void CommandPrinters(CommandCall& call);
void CommandChip(CommandCall& call);
void CommandCartridge(CommandCall& call);
void CommandRj(CommandCall& call);
void CommandSnmp(CommandCall& call);
void CommandJob(CommandCall& call);

// The label column of show's lines: "  device ID  ".
std::string Label(const char* label);
// The print jobs of a printer, for show.
void ShowJobs(CommandCall& call, const SimPrinter& printer);
std::string JobSummary(const SimPrinter& printer);  // "1 unfinished, job 0x1001 (spooler ID 1) printing 3 of 10"

} // namespace vigsim::printer
