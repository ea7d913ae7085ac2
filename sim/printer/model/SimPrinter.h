#pragma once
// One simulated printer: what it is (name, port, device ID, channels) and what it reports now.

#include "Channel.h"
#include "ChipData.h"
#include "Fault.h"
#include "PrintJob.h"
#include "RemoteSettings.h"
#include "StatusFields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

inline constexpr const char* kReferenceDeviceId =
    "MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;CLS:PRINTER;DES:NORVA PX-S100;";
inline constexpr std::size_t kMaxDeviceId = 1024;
inline constexpr std::size_t kMaxChannels = 16;
inline constexpr std::size_t kRememberedCommands = 8;

struct SimPrinter {
    std::string name;
    std::uint16_t port = 0;       // asked for on the command line; 0 = any free port
    std::uint16_t boundPort = 0;  // where it listens now (0 while switched off)
    bool network = false;
    std::string model = "four";   // PrinterModel.h
    bool powered = true;
    std::string deviceId;
    std::vector<Channel> channels;
    StatusFields status;
    Fault fault;
    std::deque<std::string> recentCommands;  // commands received on its channels, newest last
    std::uint64_t requestCount = 0;
    std::array<std::optional<ChipData>, kMaxInks> chips;  // by slot; nullopt: the slot's ink's defaults
    JobAnswerRule jobAnswer;
    SnmpSettings snmp;
    SnmpErrorRule snmpError;
    JobList jobs;

    // What "reset" goes back to.
    std::string initialDeviceId;
    std::vector<Channel> initialChannels;
    StatusFields initialStatus;
    SnmpSettings initialSnmp;
};

// Local printers offer 0x4 (status) and 0x10000005 (status and commands); network printers 0x4
// with the network and command bits (commands reach them over SNMP).
SimPrinter MakePrinter(std::string name, std::uint16_t port, bool network);
void ResetPrinter(SimPrinter& printer);
const Channel* FindChannel(const SimPrinter& printer, std::uint32_t number);
void RememberCommand(SimPrinter& printer, std::string text);
// The chip of slot 1..n, or nullopt when the printer holds no ink there.
std::optional<ChipData> ChipOfSlot(const SimPrinter& printer, std::size_t slot);

struct PrinterSet {
    std::vector<SimPrinter> printers;

    SimPrinter* Find(std::string_view name);
};

} // namespace vigsim::printer
