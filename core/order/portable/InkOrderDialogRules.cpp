#include "order/portable/InkOrderDialogRules.h"

#include "portable/ids/StringIds.h"

namespace vig::order {

namespace {

struct ModeButtons {
    int mode;
    DialogButtons buttons;
};

constexpr ModeButtons kButtons[] = {
    {3, {true, false, true}}, {4, {true, true, true}},  {5, {true, true, true}},
    {6, {true, true, true}},  {7, {true, false, true}},
};

std::wstring AfterLastBackslash(const std::wstring& text)
{
    const std::size_t at = text.rfind(L'\\');
    return at == std::wstring::npos ? text : text.substr(at + 1);
}

} // namespace

DialogButtons ButtonsOfMode(int mode) noexcept
{
    for (const ModeButtons& row : kButtons)
        if (row.mode == mode) return row.buttons;
    return {};
}

std::optional<HeadlineStrings> HeadlineOfMode(int mode) noexcept
{
    if (mode >= 4 && mode <= 6) return HeadlineStrings{kIdsInkOrderLow, kIdsInkOrderLowOld};
    if (mode == 7) return HeadlineStrings{kIdsInkOrderOut, kIdsInkOrderOutOld};
    return std::nullopt;
}

std::optional<unsigned> RemindLaterLevel(int mode, const std::array<unsigned, 4>& borders) noexcept
{
    if (mode < 4 || mode > 6) return std::nullopt;
    return borders[static_cast<std::size_t>(mode - 3)];
}

int SettleMessageKind(int kind, int shutOffDefOn) noexcept
{
    if (kind == 0 || kind == 1) return kind;
    return shutOffDefOn == 1 ? 1 : 0;
}

const wchar_t* MessageKindName(int kind) noexcept
{
    if (kind == 1) return L"ENABLE";
    if (kind == 0) return L"DISABLE";
    return L"UNKNOWN";
}

std::wstring InkOrderMutexName(const std::wstring& targetKeyName, const std::wstring& programPath)
{
    return L"/P " + AfterLastBackslash(targetKeyName) + L"/M " + AfterLastBackslash(programPath);
}

} // namespace vig::order
