/*
 * Chooses, fills and supplies the reminder's main message. ChooseMainMessage finds the template
 * and the order of its texts by mode, kind and style, FillMainMessage turns that order into the
 * template's arguments, and CartridgeList makes the text for the cartridge argument.
 * ReadMessageStyle gives the style that the choice needs, and without a valid one there is no
 * message choice.
 */
#include "order/portable/MainMessage.h"

#include "order/portable/InkOrderModes.h"
#include "portable/TemplateText.h"
#include "portable/ids/StringIds.h"

#include <cstddef>
#include <string_view>

namespace vig::order {

namespace {

using enum MessageText;

// One mode's templates and text orders. The array's order is fixed by the column computed in
// ChooseMainMessage, so the two must change together.
struct ModeRow {
    int mode;
    const wchar_t* customValue;
    unsigned kindOneId;
    unsigned kindZeroId;
    bool remindLater;
    // Texts for kind 1 style 1, kind 1 style 3, kind 0 style 1, kind 0 style 3.
    std::array<std::vector<MessageText>, 4> texts;
};

// The order of the texts in each list has to match the order of the "%s" places in the template it
// belongs to; a swapped pair would put the printer's name where a caption belongs, for example.
// The string IDs of the five modes follow one another from each base, in the order of the mode
// numbers.
const ModeRow kModes[] = {
    {kModeMenu,
     L"Custom_MsgMenu",
     kIdsInkOrderMessages + 0,
     kIdsInkOrderMessagesOff + 0,
     false,
     {{{WhereToBuy, Cartridges}, {WhereToBuy, Cartridges}, {WhereToBuy, Printer}, {WhereToBuy}}}},
    {kModeAuto20,
     L"Custom_Msg20",
     kIdsInkOrderMessages + 1,
     kIdsInkOrderMessagesOff + 1,
     true,
     {{{WhereToBuy, Cartridges, RemindLater},
       {Cartridges, WhereToBuy, RemindLater},
       {Cartridges, WhereToBuy, Printer, RemindLater},
       {Cartridges, WhereToBuy, RemindLater}}}},
    {kModeAuto10,
     L"Custom_Msg10",
     kIdsInkOrderMessages + 2,
     kIdsInkOrderMessagesOff + 2,
     true,
     {{{WhereToBuy, Cartridges, RemindLater},
       {Cartridges, WhereToBuy, RemindLater},
       {Cartridges, WhereToBuy, Printer, RemindLater},
       {Cartridges, WhereToBuy, RemindLater}}}},
    {kModeAuto05,
     L"Custom_Msg05",
     kIdsInkOrderMessages + 3,
     kIdsInkOrderMessagesOff + 3,
     true,
     {{{WhereToBuy, Cartridges, RemindLater},
       {Cartridges, WhereToBuy, RemindLater},
       {Cartridges, WhereToBuy, Printer, RemindLater},
       {Cartridges, WhereToBuy, RemindLater}}}},
    {kModeAuto00,
     L"Custom_Msg00",
     kIdsInkOrderMessages + 4,
     kIdsInkOrderMessagesOff + 4,
     false,
     {{{WhereToBuy, Cartridges},
       {Cartridges, WhereToBuy},
       {Cartridges, WhereToBuy, Printer},
       {Cartridges, WhereToBuy}}}},
};

// Eight digits are at most 99999999, which fits a 32-bit long, so the sum in ReadMessageStyle
// cannot overflow.
constexpr std::size_t kStyleChars = 8;

} // namespace

std::optional<int> ReadMessageStyle(const std::wstring& text)
{
    const std::wstring_view read = std::wstring_view(text).substr(0, kStyleChars);
    std::size_t at = 0;
    while (at < read.size() && (read[at] == L' ' || read[at] == L'\t')) ++at;
    long value = 0;
    std::size_t digits = 0;
    for (; at < read.size() && read[at] >= L'0' && read[at] <= L'9'; ++at, ++digits)
        value = value * 10 + (read[at] - L'0');
    // The whole run of digits counts, but what follows it does not: "3x" gives 3 and "01" gives 1,
    // while "13", "x3" and an empty text give none.
    if (digits == 0 || (value != 1 && value != 3)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<MessageChoice> ChooseMainMessage(int mode, int kind, int style)
{
    if ((kind != 0 && kind != 1) || (style != 1 && style != 3)) return std::nullopt;
    for (const ModeRow& row : kModes) {
        if (row.mode != mode) continue;
        // Kind picks the pair and style the place within it: kind 0 with style 3 is 2 + 1 = 3, the
        // last list. The test at the top lets in no other kind or style, so the column stays
        // within 0 to 3.
        const std::size_t column = (kind == 1 ? 0 : 2) + (style == 3 ? 1 : 0);
        return MessageChoice{row.customValue, kind == 1 ? row.kindOneId : row.kindZeroId, row.remindLater,
                             row.texts[column]};
    }
    return std::nullopt;
}

std::wstring FillMainMessage(std::wstring_view pattern, const std::vector<MessageText>& order,
                             const MessageTexts& texts)
{
    std::vector<TemplateArg> args;
    args.reserve(order.size());
    for (const MessageText text : order) {
        // Each text is added as its own argument, even an empty one, so the later texts keep their
        // places in the template.
        switch (text) {
        case WhereToBuy:
            args.emplace_back(texts.whereToBuy);
            break;
        case Cartridges:
            args.emplace_back(texts.cartridges);
            break;
        case Printer:
            args.emplace_back(texts.printer);
            break;
        case RemindLater:
            args.emplace_back(texts.remindLater);
            break;
        }
    }
    return FormatTemplate(pattern, args, kMainMessageChars);
}

std::wstring CartridgeList(const std::array<std::uint8_t, kReminderInks>& levels, unsigned border,
                           const std::array<CartridgeEntry, kReminderInks>& entries,
                           const std::array<bool, kReminderInks>& secondFlags)
{
    // The leading line break puts the first cartridge on a line of its own, and it is there even
    // when no ink is listed.
    std::wstring list = L"\r\n";
    for (std::size_t i = 0; i < kReminderInks; ++i) {
        // The test for 0 is needed when the border is 0, since no unsigned level is below that.
        // With a border of 10 the levels 10, 9 and 0 list the second and third ink.
        if (!(levels[i] < border || levels[i] == 0) || entries[i].first.empty()) continue;
        list += entries[i].first;
        if (secondFlags[i] && !entries[i].second.empty()) list += L" " + entries[i].second;
        list += L"\r\n";
    }
    return list;
}

} // namespace vig::order
