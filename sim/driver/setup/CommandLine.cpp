/*
 * Turns the argument list into a CommandLine: the first argument picks the command and decides how
 * the rest are read. runentry takes its values as they stand and returns early; the other commands
 * share one loop that accepts folder options for install and a package folder for install and
 * uninstall. The first argument that does not fit ends parsing with a message in error, and out
 * may by then be partly filled.
 */
#include "CommandLine.h"

namespace vigsim {

const wchar_t kUsage[] =
    L"usage: vigsim-setup install [PACKAGE_DIR] [--bin32 DIR] [--bin64 DIR]\n"
    L"       vigsim-setup uninstall [PACKAGE_DIR]\n"
    L"       vigsim-setup show\n"
    L"       vigsim-setup runentry PRINTER PORT MODEL TRAY_PROGRAM\n"
    L"       vigsim-setup logon\n"
    L"PACKAGE_DIR holds package.ini and the package's files (default: \"simdriver\" next to this program).\n"
    L"--bin32/--bin64 name the folders holding the 32-/64-bit binaries the package lists (default: this\n"
    L"program's folder for its own architecture, the sibling build's bin folder for the other one).\n"
    L"runentry writes the user's log-on entry that starts TRAY_PROGRAM for the printer, with its\n"
    L"parameter file in the temporary folder, as the status-monitor library writes it.\n"
    L"logon starts the user's log-on entries as Windows does when the user logs on.\n";

bool ParseCommandLine(const std::vector<std::wstring>& args, CommandLine& out, std::wstring& error)
{
    out = CommandLine{};
    if (args.empty()) {
        error = L"no command given";
        return false;
    }
    const std::wstring& verb = args[0];
    if (verb == L"install") out.command = Command::Install;
    else if (verb == L"uninstall") out.command = Command::Uninstall;
    else if (verb == L"show") out.command = Command::Show;
    else if (verb == L"logon") out.command = Command::LogOn;
    else if (verb == L"runentry") {
        out.command = Command::RunEntry;
        // Five counts the verb itself, so exactly four values must follow. Their content is not
        // checked here.
        if (args.size() != 5) {
            error = L"runentry needs PRINTER PORT MODEL TRAY_PROGRAM";
            return false;
        }
        out.runEntry.assign(args.begin() + 1, args.end());
        return true;
    }
    else if (verb == L"help" || verb == L"--help" || verb == L"-h" || verb == L"/?") out.command = Command::Help;
    else {
        error = L"unknown command \"" + verb + L"\"";
        return false;
    }

    bool havePackage = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg == L"--bin32" || arg == L"--bin64") {
            if (out.command != Command::Install) {
                error = arg + L" belongs to \"install\"";
                return false;
            }
            // An empty folder is refused because an empty bin32 or bin64 already means the default
            // one.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + L" needs a folder";
                return false;
            }
            (arg == L"--bin32" ? out.bin32 : out.bin64) = args[++i];
        } else if (arg.starts_with(L"--")) {
            error = L"unknown option \"" + arg + L"\"";
            return false;
        } else if (havePackage || (out.command != Command::Install && out.command != Command::Uninstall)) {
            // show, logon and help take nothing more, so a plain extra argument ends up here, as
            // does a second package folder.
            error = L"unexpected argument \"" + arg + L"\"";
            return false;
        } else {
            out.packageDir = arg;
            // An empty argument keeps the default folder and does not count as given, so a real
            // folder may still follow it.
            havePackage = !arg.empty();
        }
    }
    return true;
}

} // namespace vigsim
