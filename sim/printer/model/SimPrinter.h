#pragma once
// One simulated printer: what it is (name, port, device ID, channels) and what it reports now.

#include "Channel.h"
#include "Fault.h"
#include "StatusFields.h"

#include <cstdint>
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
    bool powered = true;
    std::string deviceId;
    std::vector<Channel> channels;
    StatusFields status;
    Fault fault;
    std::deque<std::string> recentCommands;  // commands received on its channels, newest last
    std::uint64_t requestCount = 0;

    // What "reset" goes back to.
    std::string initialDeviceId;
    std::vector<Channel> initialChannels;
    StatusFields initialStatus;
};

// Local printers offer 0x4 (status) and 0x10000005 (status and commands); network printers 0x4
// with the network bit.
SimPrinter MakePrinter(std::string name, std::uint16_t port, bool network);
void ResetPrinter(SimPrinter& printer);
const Channel* FindChannel(const SimPrinter& printer, std::uint32_t number);
void RememberCommand(SimPrinter& printer, std::string text);

struct PrinterSet {
    std::vector<SimPrinter> printers;

    SimPrinter* Find(std::string_view name);
};

} // namespace vigsim::printer
