#pragma once
// The content of one ink-order reminder: the printer, the mode, the ink levels, codes and cartridge
// texts, the driver's custom captions and message templates; and the main message made from them.
// It lives for one dialog.

#include "order/InkOrderExpInfo.h"
#include "order/portable/InkOrderBorders.h"
#include "order/portable/MainMessage.h"
#include "order/portable/ReminderTexts.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vig::order {

// Ink positions with a custom cartridge text in the ordering key ("011".."018", "111".."118").
inline constexpr std::size_t kCustomCartridgePositions = 8;

class CInkOrderInfo {
public:
    // Message kind before the dialog has settled it.
    static constexpr int kKindUndecided = 2;

    // 1, or 0 when the resource module or the parameters are missing.
    int ReBuildOrderInfo(HMODULE resources, const InkOrderExpInfo* params);
    // The main message (empty when none is composed): 1 when one was, else 0. `secondFlags` (may be
    // null) tells for which inks the dialog shows the second cartridge text.
    int GetMainMessage(HMODULE resources, const std::array<bool, kReminderInks>* secondFlags, std::wstring& text);

    // The ink codes: two decimal digits each.
    void SetInkCode(const std::wstring& text);
    // The slot table's codes in slot order.
    void ResetInkCodes();
    // The ink-remain text, kept and read (ReminderTexts.h); an empty text clears every level.
    void SetInkRemain(const std::wstring& text);
    void SetNotifyCodes(const std::wstring& text);
    // The cartridge texts of the six inks, again (GetCartridgeNumber), up to the first without one.
    void FillCartridgeTexts(HMODULE resources);

    // The border of the reminder's mode: 100 for "MENU".
    unsigned CurrentBorder() const noexcept;

    int m_iOrderType = 0;
    std::wstring m_szPrinterName;
    std::wstring m_szDriverName;
    std::wstring m_szPortName;
    std::wstring m_szModelID;
    std::wstring m_szInkTankType;
    std::wstring m_szOrderURL;
    std::wstring m_szNotifyCode;
    std::wstring m_szInkRemain;
    InkOrderBorders m_dwBorder;
    std::wstring m_szBtnWhereToBuy;
    std::wstring m_szBtnRemindMeLater;
    std::wstring m_szBtnCancel;
    std::array<std::wstring, 5> m_szCustomMsg; // "MENU" ... "AUTO00"
    std::array<int, kReminderInks> m_InkCode{};
    std::array<CartridgeEntry, kReminderInks> m_Cartridge;
    std::array<std::uint8_t, kReminderInks> m_byLevel{};
    std::size_t m_nLevels = 0;
    bool m_bLevelsParsed = false;
    std::array<int, kReminderInks> m_NotifyCode{};
    std::size_t m_nNotifyCodes = 0;
    int m_iMessageKind = kKindUndecided;
};

// The cartridge texts of ink `position`: the resource module's name of the slot's cartridge and the
// driver data file's "InkInfo" text ("/" made a line break), or the ordering key's custom texts. The
// ink codes are first reset to the slot table's when any is unknown to it. 1 found, 0 not.
int GetCartridgeNumber(CInkOrderInfo& info, HMODULE resources, int position, std::wstring& first, std::wstring& second);

} // namespace vig::order
