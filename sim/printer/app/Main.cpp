// vigsim-printer: simulated printers for the status monitor's tests and demos (see README.md).

#include "Console.h"
#include "ControlServer.h"
#include "Options.h"

#include "../net/Socket.h"
#include "../server/JobClock.h"
#include "../server/PrinterServer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace {

using namespace vigsim::printer;

// Call it once the servers and the control port have started, since it writes the ports actually
// bound. False when the partial file cannot be written or renamed.
bool WriteReadyFile(const std::string& path, SimWorld& world, std::optional<std::uint16_t> controlPort)
{
    std::string text;
    {
        std::lock_guard lock(world.mutex);
        for (const SimPrinter& printer : world.printers.printers)
            text += "printer " + printer.name + " " + std::to_string(printer.boundPort) + "\n";
    }
    if (controlPort) text += "control " + std::to_string(*controlPort) + "\n";
    text += "ready\n";
    // Whoever waits for the file sees it whole: it is written under another name first.
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!(file << text)) return false;
    }
    // On Windows std::rename fails when the target exists, so a file from an earlier run goes
    // first. The result is ignored because there may be none.
    std::remove(path.c_str());
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

// Everything the standard-input thread uses. That thread may still be blocked in a read when Run
// returns, so it holds this alive; the console goes before the world it uses.
struct Simulation {
    SimWorld world;
    Console console{world};
};

// Commands from standard input, one per line; output goes to the log's stream.
void ReadStandardInput(const std::shared_ptr<Simulation>& simulation)
{
    SimWorld& world = simulation->world;
    ControlContext context;
    std::string line;
    // The flag is looked at only between lines, since getline blocks. End of input ends this loop
    // but not the simulator.
    while (!world.stopping && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const ControlResult result = simulation->console.Execute(context, line);
        for (const std::string& output : result.lines) world.log.Plain(output);
        if (!result.ok) world.log.Plain("error: " + result.error);
        // Waits here, after Execute has released the world's mutex, so the printers can go on
        // meanwhile.
        if (result.ok && result.waitMs > 0) SleepUnless(world.stopping, std::chrono::milliseconds(result.waitMs));
    }
}

// Starts everything in order of dependence, then sleeps until someone quits. Locals are destroyed
// in reverse on every return, early ones too: the control server joins its threads first, then the
// job clock, the printer servers and, last, the socket library go.
int Run(const Options& options)
{
    vigsim::net::NetLibrary network;
    if (!network.Ready()) {
        std::fprintf(stderr, "vigsim-printer: the socket library does not start\n");
        return 1;
    }
    const auto simulation = std::make_shared<Simulation>();
    SimWorld& world = simulation->world;
    Console& console = simulation->console;
    if (!options.logFile.empty() && !world.log.OpenFile(options.logFile)) {
        std::fprintf(stderr, "vigsim-printer: cannot write %s\n", options.logFile.c_str());
        return 1;
    }
    world.log.SetQuiet(options.quiet);
    // The list is complete before the first server starts, as each server is given only its
    // printer's index in it.
    for (const PrinterOption& option : options.printers) {
        SimPrinter printer = MakePrinter(option.name, option.port, option.network);
        printer.initialSnmp = options.snmp;
        printer.snmp = options.snmp;
        world.printers.printers.push_back(std::move(printer));
    }

    std::vector<std::unique_ptr<PrinterServer>> servers;
    for (std::size_t i = 0; i < options.printers.size(); ++i) {
        servers.push_back(std::make_unique<PrinterServer>(world, i));
        std::string error;
        if (!servers.back()->Start(error)) {
            std::fprintf(stderr, "vigsim-printer: printer %s: %s\n", options.printers[i].name.c_str(), error.c_str());
            return 1;
        }
    }
    JobClock jobClock(world);
    ControlServer control(world, console);
    std::optional<std::uint16_t> controlPort;
    // No value means no control port. Otherwise bound receives the port in use, which is the one
    // the ready file must name.
    if (options.controlPort) {
        std::uint16_t bound = 0;
        std::string error;
        if (!control.Start(*options.controlPort, bound, error)) {
            std::fprintf(stderr, "vigsim-printer: control port: %s\n", error.c_str());
            return 1;
        }
        controlPort = bound;
    }
    if (!options.scenario.empty()) {
        std::string error;
        if (!console.Play(options.scenario, options.loop, error)) {
            std::fprintf(stderr, "vigsim-printer: %s\n", error.c_str());
            return 1;
        }
    }
    // Comes after the other steps that can fail, so this run writes "ready" only when they all
    // succeeded.
    if (!options.readyFile.empty() && !WriteReadyFile(options.readyFile, world, controlPort)) {
        std::fprintf(stderr, "vigsim-printer: cannot write %s\n", options.readyFile.c_str());
        return 1;
    }
    if (options.readStdin) {
        world.log.Plain("Type commands (help lists them, quit ends the simulator).");
        // Detached because a join would hang until another line or the end of input arrives.
        std::thread([simulation] { ReadStandardInput(simulation); }).detach();
    }
    console.WaitForQuit();
    world.log.Event("simulator", "ending");
    return 0;
}

} // namespace

// Returns 2 for a bad command line, 1 when a start step fails, and 0 after the help text or a
// normal end.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "vigsim-printer: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    return Run(options);
}
