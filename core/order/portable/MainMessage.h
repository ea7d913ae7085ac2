#pragma once
// The ink-order dialog's main message without windows: which template (a custom text of the
// driver's ordering key, else a string of its resource module) and which buttons a reminder's mode
// and message kind take, the texts the template is filled with and in which order, and the list of
// the cartridges to order. The templates come from the driver and are filled only with the texts
// named here, in this order, never read as formats of their own.

#include "order/portable/ReminderTexts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vig::order {

// The texts a message template takes.
enum class MessageText {
    WhereToBuy,  // the buy-now button's caption
    Cartridges,  // the cartridge list
    Printer,     // the printer's name
    RemindLater, // the remind-me-later button's caption
};

struct MessageChoice {
    const wchar_t* customValue = nullptr; // the ordering key's value that replaces the template
    unsigned templateId = 0;              // the resource module's template
    bool remindLater = false;             // the message names the remind-me-later button too
    std::vector<MessageText> texts;       // in the template's order
};

// The message style of string 31101: 1 or 3, anything else none. At most 8 characters are read.
std::optional<int> ReadMessageStyle(const std::wstring& text);

// The choice for mode number `mode` (3 "MENU" ... 7 "AUTO00"), message kind `kind` (1 or 0) and
// style 1 or 3; none for any other mode, kind or style.
std::optional<MessageChoice> ChooseMainMessage(int mode, int kind, int style);

// The texts a message may name.
struct MessageTexts {
    std::wstring whereToBuy;
    std::wstring cartridges;
    std::wstring printer;
    std::wstring remindLater;
};

// The template filled with the texts `order` names, in that order (portable/TemplateText.h: only
// "%s" takes one, "%%" is a "%", anything else is copied as it stands), at most kMainMessageChars.
inline constexpr std::size_t kMainMessageChars = 4096;
std::wstring FillMainMessage(std::wstring_view pattern, const std::vector<MessageText>& order,
                             const MessageTexts& texts);

// One ink's entry in the cartridge list.
struct CartridgeEntry {
    std::wstring first;
    std::wstring second;
};

// "\r\n", then for each ink whose level is below `border` or 0: its first text, a blank and its
// second text when the ink's flag is set and that text is not empty, and "\r\n". An ink without a
// first text gives no line.
std::wstring CartridgeList(const std::array<std::uint8_t, kReminderInks>& levels, unsigned border,
                           const std::array<CartridgeEntry, kReminderInks>& entries,
                           const std::array<bool, kReminderInks>& secondFlags);

} // namespace vig::order
