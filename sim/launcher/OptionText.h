#pragma once
// The launcher stand-in's reading of its options, from the command line and from a parameter file
// (text only, no <windows.h>; also built natively for its tests).
//
// Grammar: an option is "/" and a name that ends at a digit, a blank (blank, tab, CR, LF), a double
// quote or the next "/"; a "/" inside double quotes starts none. A text option's value either has its
// length written after the name ("/P13 "NORVA PX-S100"": the 13 units after the next double quote,
// quotes and slashes included) or lies between the next two double quotes on its line ("/P "x"").
// Flags have no value. Names compare without regard to case. After a value read by its length, the
// writer's closing quote is skipped; a length that runs past the end gives an empty value and ends
// the reading.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim {

struct LauncherOption {
    std::u16string name;                 // as written
    std::optional<std::u16string> value; // text options only
};

// Flags known to the launcher: R, I, S, E, U, C, SPL, DP, A, ASMRT, PPOP, BSR, TD. Every other name
// is read as a text option.
bool IsFlagOption(std::u16string_view name);

std::vector<LauncherOption> ParseOptions(std::u16string_view text);

// The command line after the program's own name (quoted or up to the first blank).
std::u16string_view SkipProgramName(std::u16string_view commandLine);

// A parameter file's bytes as UTF-16LE text, up to the first zero unit (a lone last byte is dropped).
std::u16string ParameterFileText(std::string_view bytes);

// The value of the last option of that name; none when it is not there.
std::optional<std::u16string> LastValue(const std::vector<LauncherOption>& options, std::u16string_view name);
bool HasOption(const std::vector<LauncherOption>& options, std::u16string_view name);

enum class LauncherRequest {
    StatusWindow,  // a printer (or port) and no flag: the tray icon's "open the status window"
    Preferences,   // "/E": the monitoring preferences
    EntryIcon,     // "/TD": the question whether the printer gets a tray icon
    LauncherPanel, // "/SPL": the launcher's own window, asked for by the status window's buttons
    Other,         // another flag this stand-in has no meaning for
    NoPrinter,     // no flag, but neither printer nor port
};

LauncherRequest ClassifyRequest(const std::vector<LauncherOption>& options);
// "StatusWindow", "Preferences", "EntryIcon", "LauncherPanel", "Other", "NoPrinter".
const char16_t* RequestName(LauncherRequest request);
// What was asked for, for a person: "the monitoring preferences", ...
const char16_t* RequestDescription(LauncherRequest request);

// True when "EF" says the file belongs to a log-on entry ("HKCU" or "HKLM"): the file is kept.
bool KeepsParameterFile(const std::vector<LauncherOption>& options);

} // namespace vigsim
