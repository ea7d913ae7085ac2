// vigsim-setup: installs the simulated printer driver package into a (Wine) Windows system, removes
// it again, and shows what the spooler holds.

#include "BinarySources.h"
#include "CommandLine.h"
#include "Console.h"
#include "Files.h"
#include "Installer.h"
#include "Package.h"
#include "RunEntry.h"
#include "SetupError.h"
#include "Show.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace {

// A folder named on the command line wins over the default one beside the program.
std::wstring PackageFolder(const vigsim::CommandLine& commandLine)
{
    if (!commandLine.packageDir.empty()) return commandLine.packageDir;
    return vigsim::JoinPath(vigsim::ProgramFolder(), vigsim::kDefaultPackageFolder);
}

int Run(const vigsim::CommandLine& commandLine)
{
    switch (commandLine.command) {
    case vigsim::Command::Help:
        std::fputws(vigsim::kUsage, stdout);
        return 0;
    case vigsim::Command::Install: {
        const vigsim::Package package = vigsim::LoadPackage(PackageFolder(commandLine));
        // The architectures depend on the package's description as well as the command line, so
        // the package is loaded first.
        vigsim::Install(package, vigsim::ChooseArchitectures(commandLine, package.description));
        return 0;
    }
    case vigsim::Command::Uninstall:
        vigsim::Uninstall(vigsim::LoadPackage(PackageFolder(commandLine)));
        return 0;
    case vigsim::Command::Show:
        vigsim::ShowPrinters();
        return 0;
    case vigsim::Command::RunEntry: {
        // The four arguments keep WriteRunEntry()'s order: printer, port, model, tray program.
        const auto& a = commandLine.runEntry;
        std::fwprintf(stdout, L"%ls\n", vigsim::WriteRunEntry(a[0], a[1], a[2], a[3]).c_str());
        return 0;
    }
    case vigsim::Command::LogOn:
        for (const std::wstring& line : vigsim::StartLogOnEntries()) std::fwprintf(stdout, L"%ls\n", line.c_str());
        return 0;
    }
    // Reached only when the command matches no case above; 2 is also the exit code for a bad
    // command line.
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Leaves out the program's name. With argc 3 this takes argv[1] and argv[2]; with argc 0 both
    // ends are argv and the list is empty.
    const std::vector<std::wstring> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    vigsim::CommandLine commandLine;
    std::wstring error;
    if (!vigsim::ParseCommandLine(args, commandLine, error)) {
        std::fwprintf(stderr, L"vigsim-setup: %ls\n%ls", error.c_str(), vigsim::kUsage);
        return 2;
    }
    try {
        return Run(commandLine);
    } catch (const vigsim::SetupError& failure) {
        // SetupError is not a std::exception and carries wide text, so it needs a handler of its
        // own. Both handlers fall through to exit code 1, which tells a failed step from a bad
        // command line.
        std::fwprintf(stderr, L"vigsim-setup: %ls\n", failure.Message().c_str());
    } catch (const std::exception& failure) {
        std::fwprintf(stderr, L"vigsim-setup: %hs\n", failure.what());
    }
    return 1;
}
