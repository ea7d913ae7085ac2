#include "ControlRunner.h"

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

#include <array>

namespace vigsim::printer {
namespace {

// Changes only the caller's context, so another console or connection keeps its own choice of
// printer. The first matching name wins, and an unknown name leaves the earlier choice in place.
void CommandPrinter(CommandCall& call)
{
    if (call.Count() != 2) return call.Fail("usage: printer NAME");
    for (std::size_t i = 0; i < call.printers.printers.size(); ++i) {
        if (SameWord(call.printers.printers[i].name, call.Word(1))) {
            call.context.printer = i;
            return;
        }
    }
    call.Fail("no printer named " + call.Word(1));
}

void CommandReset(CommandCall& call)
{
    if (call.Count() != 1) return call.Fail("usage: reset");
    ResetPrinter(call.Printer());
}

// Anything but on or off is refused before the flag is touched, so the assignment below can treat
// "not on" as off.
void CommandPower(CommandCall& call)
{
    if (call.Count() != 2 || (!SameWord(call.Word(1), "on") && !SameWord(call.Word(1), "off")))
        return call.Fail("usage: power on|off");
    call.Printer().powered = SameWord(call.Word(1), "on");
}

// Sets waitMs and returns at once. Sleeping here would keep the lock that the scenario player
// holds around RunCommand, blocking everyone else who needs the model for as long as ten minutes.
void CommandWait(CommandCall& call)
{
    const std::optional<std::uint32_t> ms = call.Count() == 2 ? ParseNumber(call.Word(1), kMaxWaitMs) : std::nullopt;
    if (!ms) return call.Fail("usage: wait MS (at most " + std::to_string(kMaxWaitMs) + ")");
    call.result.waitMs = *ms;
}

void CommandSay(CommandCall& call) { call.Say(Join(call.words, 1)); }

// Does not open the file: the name goes back in the result, and a missing or bad file is for the
// caller to report.
void CommandPlay(CommandCall& call)
{
    if (call.Count() != 2) return call.Fail("usage: play FILE");
    call.result.play = call.Word(1);
}

void CommandStop(CommandCall& call)
{
    if (call.Count() != 1) return call.Fail("usage: stop");
    call.result.stopPlaying = true;
}

void CommandQuit(CommandCall& call)
{
    if (call.Count() != 1) return call.Fail("usage: quit");
    call.result.quit = true;
}

// Declared ahead because kCommands needs the handler's address while the handler's body reads
// kCommands.
void CommandHelp(CommandCall& call);

// One command: the word that selects it, its handler and the two texts that help prints.
struct CommandRow {
    const char* name;
    CommandHandler handler;
    const char* usage;
    const char* what;
};

constexpr std::array<CommandRow, 30> kCommands{{
    {"printer", CommandPrinter, "printer NAME", "act on that printer from now on"},
    {"printers", CommandPrinters, "printers", "list the printers, their ports and power"},
    {"show", CommandShow, "show [jobs] [NAME|all]", "everything the printer reports; jobs: every job with every field"},
    {"dump", CommandDump, "dump [binary|text|record]", "the status reply as bytes, as it would go out now"},
    {"set", CommandSet, "set state|error|cancel|inkentry|rc|record|logocheck|rccode|cdtray|feedtray|stacker|deviceid VALUE",
     "state N|none, error N|none, cancel on|off|none, inkentry 3|4, rc N|none, record N|none, logocheck BITS|none "
     "(field 0x24), rccode BITS|none (field 0x0E), cdtray in|out, feedtray in|out (field 0x18), "
     "stacker open|closed|none (field 0x06), deviceid TEXT"},
    {"ink", CommandInk, "ink INK LEVEL | ink INK code CART COLOUR | ink INK extra N",
     "INK: BK CY MA YE LC LM, a slot 1..n or all; LEVEL: 0-100, n r w i, or any byte"},
    {"refill", CommandRefill, "refill", "every ink back to 100%"},
    {"tanks", CommandTanks, "tanks LEVEL... | tanks none", "the maintenance tanks' level bytes (binary field 0x25)"},
    {"model", CommandModel, "model four|six",
     "what the printer is: four inks (the reference), or six inks and two maintenance tanks; reset keeps it"},
    {"inks", CommandInks, "inks NAME...", "the cartridges the printer holds, all full (e.g. inks BK CY MA YE)"},
    {"warn", CommandWarn, "warn add|remove CODE... | warn clear", "warning codes (e.g. warn add 0x10)"},
    {"field", CommandField, "field CODE HEX... | field CODE none", "a raw binary field (e.g. field 0x24 00 00 01 02)"},
    {"format", CommandFormat, "format binary|text|record [CHANNEL]", "the reply format of all channels, or of one"},
    {"channel", CommandChannel, "channel add CH MODE [FORMAT] | channel remove CH | channel mode CH MODE",
     "the channels the printer offers"},
    {"preset", CommandPreset, "preset NAME [INK]", "a ready-made state (see presets)"},
    {"presets", CommandPresets, "presets", "list the presets"},
    {"reset", CommandReset, "reset", "back to the state the printer started with"},
    {"chip", CommandChip, "chip SLOT FIELD VALUE | chip SLOT reset",
     "the ii chip data of a slot (1..n, an ink or all): version, year, month, ic1, ic2, ik1, ik2 N|none, "
     "logo TEXT|none, answer data|none|error, tag TEXT (II), end 0x0C|0xFF|none"},
    {"cartridge", CommandCartridge, "cartridge SLOT foreign [LOGO] | cartridge SLOT genuine",
     "a cartridge (slot 1 to 6 or an ink) that fails the logo check (field 0x24, its chip's logo, and the RC code "
     "asks to check it) or passes it again"},
    {"rj", CommandRj, "rj answer ok|na|busy|none [once|times N|always]",
     "what the printer answers the reset command rj (none: nothing)"},
    {"snmp", CommandSnmp, "snmp community TEXT | snmp enterprise N | snmp error N|none [once|times K]",
     "a network printer's SNMP agent: its community, enterprise number, an error status on demand"},
    {"job", CommandJob,
     "job start [KEY VALUE]... | job [ID] set KEY VALUE... | job [ID] step [N] | job [ID] wait add|remove REASON... | "
     "job [ID] wait clear | job [ID] pause|resume|delete|finish",
     "print jobs; ID: spooler job ID (default: the printing job); KEY: id (start only) doc pages done sheets ppm "
     "remaining status source media size sourcename medianame sizename host hosttype hostlength inkset wait; "
     "REASON: chip duplex inkset stacker scrape cdtray feedtray or a number"},
    {"fault", CommandFault, "fault KIND [MS] [REQUEST...] [once|times N]",
     "KIND: noreply, slow MS, garbage, drop, busy, empty, badreply, none; REQUEST: deviceid channels open "
     "status send receive close job snmp (default: all)"},
    {"power", CommandPower, "power on|off", "off: the printer stops listening and drops its connections"},
    {"wait", CommandWait, "wait MS", "pause before the next command (scenarios)"},
    {"say", CommandSay, "say TEXT", "print a line (scenarios)"},
    {"play", CommandPlay, "play FILE", "play a scenario file"},
    {"stop", CommandStop, "stop", "stop the scenario being played"},
    {"help", CommandHelp, "help [COMMAND]", "this list"},
    {"quit", CommandQuit, "quit", "end the simulator"},
}};

// Column where the description starts. At least two blanks separate it from the usage, so a usage
// of 42 characters still fits beside its description and one of 43 gets a line of its own.
constexpr std::size_t kUsageWidth = 44;

// The usage, and what the command does in the column beside it (or below a long usage).
void AddHelp(std::vector<std::string>& lines, const CommandRow& row)
{
    std::string line = row.usage;
    if (line.size() + 2 > kUsageWidth) {
        lines.push_back(line);
        line.clear();
    }
    // Only ever pads, since a usage that is too long has been cleared above: "power on|off" has 12
    // characters and gets 32 blanks, while a cleared line becomes 44 blanks that put the
    // description in the same column.
    line.resize(kUsageWidth, ' ');
    lines.push_back(line + row.what);
}

// Works with or without a command name; words after the first name are ignored.
void CommandHelp(CommandCall& call)
{
    for (const CommandRow& row : kCommands)
        if (call.Count() == 1 || SameWord(call.Word(1), row.name)) AddHelp(call.result.lines, row);
    // The result starts without lines, so none here means that no row matched. A bare help matches
    // every row, which is why Word(1) is sure to exist when this failure is built.
    if (call.result.lines.empty()) call.Fail("no command named " + call.Word(1));
}

} // namespace

// Reports every refusal through ok and error. The checks run from cheap to specific: length,
// splitting, blank line, printer, command name.
ControlResult RunCommand(PrinterSet& printers, ControlContext& context, std::string_view line)
{
    ControlResult result;
    if (line.size() > kMaxControlLine) {
        result.ok = false;
        result.error = "the line is longer than " + std::to_string(kMaxControlLine) + " characters";
        return result;
    }
    std::string error;
    std::optional<std::vector<std::string>> words = SplitWords(line, error);
    if (!words) {
        result.ok = false;
        result.error = error;
        return result;
    }
    // A line without words, such as a blank one, succeeds and does nothing, even when there is no
    // printer.
    if (words->empty()) return result;
    // CommandCall::Printer() indexes without a check, so the index is tested here for all
    // handlers. The test comes before the lookup, so commands that need no printer, help among
    // them, also fail when there is none.
    if (printers.printers.empty() || context.printer >= printers.printers.size()) {
        result.ok = false;
        result.error = "there is no printer";
        return result;
    }
    for (const CommandRow& row : kCommands) {
        if (!SameWord(words->front(), row.name)) continue;
        // The words are moved only once a row has matched, and the function returns right after
        // the handler. The loop and the error message below therefore still see them intact.
        CommandCall call{printers, context, std::move(*words), result};
        row.handler(call);
        return result;
    }
    result.ok = false;
    result.error = "unknown command " + words->front() + " (try help)";
    return result;
}

// Formats the whole table as a bare help does, but needs no printer and no context.
std::vector<std::string> HelpLines()
{
    std::vector<std::string> lines;
    for (const CommandRow& row : kCommands) AddHelp(lines, row);
    return lines;
}

} // namespace vigsim::printer
