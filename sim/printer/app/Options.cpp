/*
 * Turns the command line into an Options value and rejects what cannot work, with a message in
 * error. ParseOptions walks the arguments once, sends printer and port texts to the helpers, fills
 * in two default printers if none was given and then has CheckPrinters compare them all. On false,
 * out may be partly filled and should not be used.
 */
#include "Options.h"

#include "../control/Numbers.h"
#include "../control/Words.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

// One to 32 ASCII letters, digits, - or _. Blanks and colons must stay out: the colon separates
// the parts of --printer, and the ready file puts the name between blanks.
bool ValidName(const std::string& name)
{
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<std::uint16_t> ParsePort(const std::string& text)
{
    // The upper limit makes the cast below lossless; 0 passes, as it asks for any free port.
    const std::optional<std::uint32_t> port = ParseNumber(text, 0xFFFF);
    if (!port) return std::nullopt;
    return static_cast<std::uint16_t>(*port);
}

// NAME:PORT[:local|network]
bool ParsePrinter(const std::string& text, PrinterOption& out, std::string& error)
{
    // For "net:9102:network" first is 3 and second is 8, so the port text is the 4 characters from
    // 4 on, "9102". For "local:9101" second is npos; the length is then huge and substr stops at
    // the end of the text.
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    out.name = text.substr(0, first);
    const std::optional<std::uint16_t> port =
        first == std::string::npos ? std::nullopt : ParsePort(text.substr(first + 1, second - first - 1));
    // A third colon stays in kind, so "a:1:local:x" is refused.
    const std::string kind = second == std::string::npos ? "local" : text.substr(second + 1);
    if (!ValidName(out.name) || !port || (!SameWord(kind, "local") && !SameWord(kind, "network"))) {
        error = "--printer takes NAME:PORT[:local|network] (NAME: letters, digits, - and _), not " + text;
        return false;
    }
    out.port = *port;
    out.network = SameWord(kind, "network");
    return true;
}

// Compares each pair once. error must be empty on entry, since a text in it counts as a clash
// found.
bool CheckPrinters(const Options& options, std::string& error)
{
    for (std::size_t i = 0; i < options.printers.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const PrinterOption& a = options.printers[i];
            const PrinterOption& b = options.printers[j];
            // Port 0 may repeat, because each such printer gets a free port of its own.
            if (SameWord(a.name, b.name)) error = "two printers named " + a.name;
            else if (a.port != 0 && a.port == b.port) error = "two printers on port " + std::to_string(a.port);
            if (!error.empty()) return false;
        }
    }
    return true;
}

} // namespace

bool ParseOptions(std::span<const std::string> args, Options& out, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier call survives.
    out = Options{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            // Parsing goes on, so a bad argument after --help still fails.
            out.help = true;
        } else if (arg == "--no-stdin") {
            out.readStdin = false;
        } else if (arg == "--quiet") {
            out.quiet = true;
        } else if (arg == "--loop") {
            out.loop = true;
        } else if (!hasValue && (arg == "--printer" || arg == "--control" || arg == "--scenario" ||
                                 arg == "--ready-file" || arg == "--log" || arg == "--snmp-community" ||
                                 arg == "--snmp-enterprise")) {
            // The list above guards each args[++i] below: an option that takes a value must be
            // named in it, or the read could run past the end. The value itself is not checked for
            // dashes, so "--log --quiet" logs to a file named --quiet.
            error = arg + " needs a value";
            return false;
        } else if (arg == "--printer") {
            PrinterOption printer;
            if (!ParsePrinter(args[++i], printer, error)) return false;
            out.printers.push_back(printer);
        } else if (arg == "--control") {
            const std::string& value = args[++i];
            if (SameWord(value, "none")) {
                out.controlPort.reset();
            } else if (const std::optional<std::uint16_t> port = ParsePort(value)) {
                out.controlPort = *port;
            } else {
                error = "--control takes a port number or none, not " + value;
                return false;
            }
        } else if (arg == "--scenario") {
            out.scenario = args[++i];
        } else if (arg == "--ready-file") {
            out.readyFile = args[++i];
        } else if (arg == "--log") {
            out.logFile = args[++i];
        } else if (arg == "--snmp-community") {
            out.snmp.community = args[++i];
            if (out.snmp.community.empty() || out.snmp.community.size() > kMaxCommunity) {
                error = "--snmp-community takes 1 to " + std::to_string(kMaxCommunity) + " characters";
                return false;
            }
        } else if (arg == "--snmp-enterprise") {
            const std::optional<std::uint32_t> number = ParseNumber(args[++i], kMaxEnterprise);
            if (!number) {
                error = "--snmp-enterprise takes a number from 0 to " + std::to_string(kMaxEnterprise);
                return false;
            }
            out.snmp.enterprise = *number;
        } else {
            error = "unknown option " + arg + " (try --help)";
            return false;
        }
    }
    // Only when no --printer was given: a single one replaces both defaults. The check runs on the
    // final list.
    if (out.printers.empty()) out.printers = {{"local", 9101, false}, {"net", 9102, true}};
    return CheckPrinters(out, error);
}

// The defaults in this text are typed by hand: the two printers repeat those in ParseOptions, so
// change both together.
std::string UsageText()
{
    return R"(vigsim-printer: simulated NORVA printers on loopback TCP (and UDP for SNMP), for the status monitor's tests and demos.

usage: vigsim-printer [options]

  --printer NAME:PORT[:local|network]
                     a printer to simulate (repeat for more); PORT 0 takes any free port.
                     A network printer takes SNMP on UDP at the same port number.
                     Default: --printer local:9101:local --printer net:9102:network
  --control PORT|none
                     the control port: one command per line, answered by its output and a
                     last line "ok" or "error: ..." (default 9100)
  --scenario FILE    play a scenario file (commands with "wait MS" between them)
  --loop             play the scenario again and again
  --ready-file FILE  once every port listens, write "printer NAME PORT" lines, "control PORT"
                     and a last line "ready" to FILE
  --log FILE         log to FILE instead of standard output
  --snmp-community TEXT
                     the community that network printers' SNMP agents accept (default public)
  --snmp-enterprise N
                     the maker's enterprise number in their object identifiers (default 4660)
  --no-stdin         do not read commands from standard input
  --quiet            do not log each request
  --help             this text

Commands (standard input, the control port and scenario files; "help" lists them all):
  show, set state 4, set error 0x04, ink BK 5, warn add 0x10, preset paperjam, format text,
  fault noreply|slow 3000|garbage|drop|busy|empty|badreply|none, power off, quit,
  chip 1 logo ABC, chip 2 answer error, rj answer busy once, snmp error 2 once

Listens on 127.0.0.1 only. See sim/printer/README.md.
)";
}

} // namespace vigsim::printer
