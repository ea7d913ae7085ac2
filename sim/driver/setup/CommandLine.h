#pragma once
// The set-up program's command line:
//   install [PACKAGE_DIR] [--bin32 DIR] [--bin64 DIR]
//   uninstall [PACKAGE_DIR]
//   show
//   runentry PRINTER PORT MODEL TRAY_PROGRAM
//   logon
// Text only; no Windows headers.

#include <string>
#include <vector>

namespace vigsim {

enum class Command { Help, Install, Uninstall, Show, RunEntry, LogOn };

struct CommandLine {
    Command command = Command::Help;
    std::wstring packageDir; // empty: the default folder
    std::wstring bin32;      // empty: the default folder
    std::wstring bin64;
    std::vector<std::wstring> runEntry; // printer, port, model, tray program
};

// `args` excludes the program name.
bool ParseCommandLine(const std::vector<std::wstring>& args, CommandLine& out, std::wstring& error);

extern const wchar_t kUsage[];

} // namespace vigsim
