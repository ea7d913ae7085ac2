#pragma once
// The texts of the tray menu's extra items: the driver's "Menu" description names programs, utility
// calls and addresses; these functions take them apart. The description comes from the driver's
// install script and the registry, so every part is checked against the text's end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

// The extra items' command ids and how many there are.
inline constexpr int kFirstExtraItemId = 920;
inline constexpr int kLastExtraItemId = 998;
inline constexpr int kExtraItemCount = kLastExtraItemId - kFirstExtraItemId + 1; // 79
// Ids from here on are opened through the shell.
inline constexpr int kFirstShellItemId = 950;

// "Separators": comma-separated decimal numbers, at most the first 79; an entry that is not a number
// keeps its place with the value 0.
std::vector<int> ParseSeparatorList(std::u16string_view text);

// A utility call "LIBRARY PATH /U<code>": the path before " /U" and the decimal code right after it
// (0 when no digit follows). False when " /U" is missing.
bool ParseUtilityCommand(std::u16string_view command, std::u16string& libraryPath, int& code);

// The named semaphore of a printer's utility calls: "VIG_UtyCall_OBJ_" + the printer name with every
// "\" turned into "/" (a kernel object's name cannot hold "\").
std::u16string UtilityCallSemaphoreName(std::u16string_view printerName);

struct ProgramAndParameters {
    std::u16string program;
    std::u16string parameters;
};

// An item of id 950 and above: split at the first "|" (which belongs to neither part), else at the
// first "/" (which stays with the parameters); both trimmed. Neither: all of it is the program.
ProgramAndParameters SplitShellItem(std::u16string_view param);

// The driver-update command: the program is the text before the first "/", trimmed on the right; the
// parameters the rest from that "/" on.
ProgramAndParameters SplitDriverUpdateCommand(std::u16string_view command);

// The driver-update item's text with the program's folder put in for "%s". The description is
// outside input: only the first "%s" is replaced ("%%" becomes "%"); any other "%" stays as written,
// never read as a format.
std::u16string ExpandDriverUpdateCommand(std::u16string_view param, std::u16string_view folder);

} // namespace vig
