/*
 * Builds printers, resets them and looks up their parts. A printer carries its current values
 * beside initial ones; MakePrinter fills the initial set and lets ResetPrinter copy it over, so a
 * new printer and a reset one start alike.
 */
#include "SimPrinter.h"

#include "../control/Words.h"

namespace vigsim::printer {

SimPrinter MakePrinter(std::string name, std::uint16_t port, bool network)
{
    SimPrinter printer;
    printer.name = std::move(name);
    printer.port = port;
    printer.network = network;
    printer.initialDeviceId = kReferenceDeviceId;
    if (network) {
        printer.initialChannels = {{0x4, kModeNetwork | kModeStatus | kModeCommand, ReplyFormat::Binary}};
    } else {
        printer.initialChannels = {{0x4, kModeStatus, ReplyFormat::Binary},
                                   {0x10000005, kModeStatus | kModeCommand, ReplyFormat::Binary}};
    }
    printer.initialStatus = IdleStatus();
    // Must follow the initial values above, since the current ones are copied from them.
    ResetPrinter(printer);
    return printer;
}

// Leaves name, ports, network flag and model alone. Jobs are dropped, and their numbering starts
// again from the first number.
void ResetPrinter(SimPrinter& printer)
{
    printer.deviceId = printer.initialDeviceId;
    printer.channels = printer.initialChannels;
    printer.status = printer.initialStatus;
    printer.fault = Fault{};
    printer.powered = true;
    printer.recentCommands.clear();
    printer.requestCount = 0;
    printer.chips = {};
    printer.jobAnswer = JobAnswerRule{};
    printer.snmp = printer.initialSnmp;
    printer.snmpError = SnmpErrorRule{};
    printer.jobs = JobList{};
}

const Channel* FindChannel(const SimPrinter& printer, std::uint32_t number)
{
    for (const Channel& channel : printer.channels)
        if (channel.number == number) return &channel;
    return nullptr;
}

void RememberCommand(SimPrinter& printer, std::string text)
{
    printer.recentCommands.push_back(std::move(text));
    while (printer.recentCommands.size() > kRememberedCommands) printer.recentCommands.pop_front();
}

std::optional<ChipData> ChipOfSlot(const SimPrinter& printer, std::size_t slot)
{
    // Slot 0 is refused before the subtraction below could wrap, and a slot counts only if an ink
    // sits there.
    if (slot == 0 || slot > printer.status.inks.size() || slot > printer.chips.size()) return std::nullopt;
    const std::optional<ChipData>& chip = printer.chips[slot - 1];
    return chip ? *chip : DefaultChip(printer.status.inks[slot - 1]);
}

// The pointer refers into the vector, so it is good only until printers are added or removed.
SimPrinter* PrinterSet::Find(std::string_view name)
{
    for (SimPrinter& printer : printers)
        if (SameWord(printer.name, name)) return &printer;
    return nullptr;
}

} // namespace vigsim::printer
