#pragma once
// The text of the slash options that the programs of the system pass each other in parameter files
// and on command lines: a flag is "/NAME", a text "/NAME "value"" or, with its length in UTF-16 units,
// "/NAME12 "value"". The readers take a length-prefixed value whole, quotes and slashes included;
// a quoted value ends at the next double quote or line feed.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vig {

// "/NAME"
std::u16string FlagOption(std::u16string_view name);
// "/NAME "value"". A value holding a double quote or a line feed cannot be quoted: it is written with
// its length instead, so that no part of it can read as further options.
std::u16string QuotedOption(std::u16string_view name, std::u16string_view value);
// "/NAME12 "value"", 12 being the value's length in UTF-16 units.
std::u16string LengthOption(std::u16string_view name, std::u16string_view value);

// The library's parameter file: every option that is set, in the fixed order, one a line, each line
// ending in a line feed; texts are quoted, flags alone.
class ParameterOptions {
public:
    struct Option {
        const char16_t* name;
        bool flag;
    };
    // P, D, O, M, J, S, R, E, U, C, NVM, I, HWND, SPL, DP, A, T, L, N, IC, CN, ASMRT, TC, PPOP, X, PS,
    // BSR, RP, TD.
    static const std::array<Option, 29>& Order();

    // False for a name that is not a text option of the order (the name compares as written, "P").
    // An empty value unsets the option.
    bool SetText(std::u16string_view name, std::u16string_view value);
    // False for a name that is not a flag of the order.
    bool SetFlag(std::u16string_view name);

    std::u16string Compose() const;

private:
    std::array<std::optional<std::u16string>, 29> m_Values;
};

// "/TD\n/P12 "printer name"": the status window's request for the tray-entry question.
std::u16string EntryIconRequestText(std::u16string_view printerName);
// "/P12 "printer"\n/D.. "driver"\n/M.. "model"\n/HWND "window"\n/SPL": the status window's request
// for the launcher's own window; `window` is the status window's handle in decimal.
std::u16string LauncherPanelRequestText(std::u16string_view printerName, std::u16string_view driverName,
                                        std::u16string_view modelId, std::u16string_view window);

} // namespace vig
