#pragma once
// The simulator's command line.

#include "../model/RemoteSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer {

inline constexpr std::uint16_t kDefaultControlPort = 9100;

struct PrinterOption {
    std::string name;
    std::uint16_t port = 0;  // 0: any free port
    bool network = false;
};

struct Options {
    std::vector<PrinterOption> printers;            // none given: the two reference printers
    std::optional<std::uint16_t> controlPort = kDefaultControlPort;  // nullopt: no control port
    std::string scenario;
    bool loop = false;
    std::string readyFile;
    std::string logFile;
    bool readStdin = true;
    bool quiet = false;
    bool help = false;
    SnmpSettings snmp;  // of every network printer
};

// args without the program name.
bool ParseOptions(std::span<const std::string> args, Options& out, std::string& error);
std::string UsageText();

} // namespace vigsim::printer
