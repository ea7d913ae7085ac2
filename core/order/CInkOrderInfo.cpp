/*
 * Holds what the reminder dialog shows and builds its main message. ReBuildOrderInfo comes first:
 * it copies the parameters, reads the driver's custom texts and borders, and parses the ink codes,
 * levels and notify codes. GetMainMessage then works from that stored state, combining the current
 * border, the ink levels and the cartridge texts into one pattern. Throughout, a custom text of
 * the driver wins over the resource text. GetCartridgeNumber is a free function that both reads
 * and may replace the ink codes of the object it is given.
 */
#include "order/CInkOrderInfo.h"

#include "cartridge/portable/InkSlots.h"
#include "datfile/DriverFiles.h"
#include "order/InkOrderSettings.h"
#include "order/portable/InkOrderModes.h"
#include "portable/ids/StringIds.h"
#include "resource/ResString.h"
#include "status/InkInfoName.h"
#include "trace/TraceScope.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace vig::order {

namespace {

constexpr DWORD kMaxInkInfoChars = 259;

// Every "/" of a data file's cartridge text is a line break in the dialog.
std::wstring SlashesToLineBreaks(const std::wstring& text)
{
    // "A/B" becomes "A", a carriage return and line feed, then "B"; a slash at the end leaves an
    // empty last line.
    std::wstring out;
    for (const wchar_t c : text) {
        if (c == L'/')
            out += L"\r\n";
        else
            out += c;
    }
    return out;
}

// "0" or "1" + the position counted from 1: "011" ... "018", "111" ... "118".
std::wstring CustomCartridgeValue(int kind, int position)
{
    wchar_t name[8] = {};
    std::swprintf(name, std::size(name), L"%d1%d", kind, position + 1);
    return name;
}

} // namespace

int CInkOrderInfo::ReBuildOrderInfo(HMODULE resources, const InkOrderExpInfo* params)
{
    TraceScope trace(L"CInkOrderInfo::ReBuildOrderInfo");
    // Checked before the first assignment, so a refused call leaves the earlier contents whole.
    if (!resources || !params) return 0;
    m_iOrderType = params->mode;
    m_szPrinterName = params->printerName;
    m_szDriverName = params->driverName;
    m_szPortName = params->portName;
    m_szModelID = params->modelId;
    m_szInkTankType = params->inkTankType;
    m_szOrderURL = params->orderUrl;
    trace.Print(L"OderFlag = %d\n", m_iOrderType);
    trace.Print(L"PrinterName = %s\n", m_szPrinterName.c_str());
    trace.Print(L"DriverName = %s\n", m_szDriverName.c_str());
    trace.Print(L"PortName = %s\n", m_szPortName.c_str());
    trace.Print(L"ModelID = %s\n", m_szModelID.c_str());
    trace.Print(L"InkTankType = %s\n", m_szInkTankType.c_str());
    trace.Print(L"OrderURL = %s\n", m_szOrderURL.c_str());
    trace.Print(L"NotifyCode = %s\n", params->notifyCodes.c_str());
    trace.Print(L"InkRemain = %s\n", params->inkRemain.c_str());

    // The reads from here on look values up by m_szDriverName, so they must follow the copy above.
    m_dwBorder = ReadInkOrderBorders(m_szDriverName);
    m_szBtnWhereToBuy = ReadInkOrderValue(m_szDriverName, L"Custom_BtnWhereToBuy");
    m_szBtnRemindMeLater = ReadInkOrderValue(m_szDriverName, L"Custom_BtnRemindMeLater");
    m_szBtnCancel = ReadInkOrderValue(m_szDriverName, L"Custom_BtnCancel");
    trace.Print(L"BtnWhereToBuy = %s, BtnRemindMeLater = %s, BtnCancel = %s\n", m_szBtnWhereToBuy.c_str(),
                m_szBtnRemindMeLater.c_str(), m_szBtnCancel.c_str());
    // The order is that of the modes counted from kModeMenu, because GetMainMessage picks the text
    // by that difference. The loop is bounded by m_szCustomMsg, so the two must keep the same
    // number of entries.
    const wchar_t* const messages[] = {L"Custom_MsgMenu", L"Custom_Msg20", L"Custom_Msg10", L"Custom_Msg05",
                                       L"Custom_Msg00"};
    for (std::size_t i = 0; i < m_szCustomMsg.size(); ++i)
        m_szCustomMsg[i] = ReadInkOrderValue(m_szDriverName, messages[i]);

    // The codes must be set before the cartridge texts are filled, since each text is looked up by
    // the code at its position.
    SetInkCode(params->inkCodes);
    FillCartridgeTexts(resources);
    SetInkRemain(params->inkRemain);
    SetNotifyCodes(params->notifyCodes);
    return 1;
}

void CInkOrderInfo::SetInkCode(const std::wstring& text)
{
    TraceScope trace(L"CInkOrderInfo::SetInkCode");
    const TwoDigitCodes read = ReadTwoDigitCodes(text);
    // Cleared first, so a shorter text leaves 0 and not an old code in the remaining positions:
    // after three codes, positions 3 and up hold 0.
    m_InkCode.fill(0);
    for (std::size_t i = 0; i < read.count; ++i) {
        m_InkCode[i] = read.codes[i];
        trace.Print(L"InkCode = %#x\n", static_cast<unsigned>(m_InkCode[i]));
    }
}

void CInkOrderInfo::ResetInkCodes()
{
    const auto slots = InkSlotTable();
    // Positions beyond the end of the slot table get 0.
    for (std::size_t i = 0; i < kReminderInks; ++i) m_InkCode[i] = i < slots.size() ? slots[i].reportedCode : 0;
}

void CInkOrderInfo::SetInkRemain(const std::wstring& text)
{
    m_szInkRemain = text;
    const InkRemainLevels read = ReadInkRemainText(text);
    m_byLevel = read.levels;
    m_nLevels = read.count;
    m_bLevelsParsed = true;
}

void CInkOrderInfo::SetNotifyCodes(const std::wstring& text)
{
    TraceScope trace(L"CInkOrderInfo::SetNotifyCode");
    m_szNotifyCode = text;
    const TwoDigitCodes read = ReadTwoDigitCodes(text);
    m_NotifyCode = read.codes;
    m_nNotifyCodes = read.count;
    for (std::size_t i = 0; i < read.count; ++i) trace.Print(L"NotifyCode = %d\n", read.codes[i]);
}

void CInkOrderInfo::FillCartridgeTexts(HMODULE resources)
{
    TraceScope trace(L"CInkOrderInfo::GetCartridgeName");
    // Emptied first because the loop below stops at the first position without a name; entries
    // after it would otherwise keep the texts of an earlier fill.
    for (CartridgeEntry& entry : m_Cartridge) entry = {};
    for (std::size_t i = 0; i < kReminderInks; ++i) {
        std::wstring first, second;
        if (!GetCartridgeNumber(*this, resources, static_cast<int>(i), first, second)) break;
        trace.Print(L"Buff1 = %s, Buff2 = %s\n", first.c_str(), second.c_str());
        m_Cartridge[i] = {std::move(first), std::move(second)};
    }
}

unsigned CInkOrderInfo::CurrentBorder() const noexcept { return ModeBorder(ModeOfNumber(m_iOrderType), m_dwBorder); }

// Answers 0 only when the style text cannot be read. When there is no message for this mode, kind
// and style it answers 1 with an empty text, so a caller that needs a message has to look at the
// text too.
int CInkOrderInfo::GetMainMessage(HMODULE resources, const std::array<bool, kReminderInks>* secondFlags,
                                  std::wstring& text)
{
    TraceScope trace(L"CInkOrderInfo::GetMainMessage");
    text.clear();
    const unsigned border = CurrentBorder();
    trace.Print(L"iOrderType : %d\n", m_iOrderType);
    trace.Print(L"dwCurBorder : %d\n", static_cast<int>(border));
    // Without flags from the caller, every ink's flag is false.
    const std::array<bool, kReminderInks> flags = secondFlags ? *secondFlags : std::array<bool, kReminderInks>{};
    MessageTexts texts;
    texts.cartridges = CartridgeList(m_byLevel, border, m_Cartridge, flags);
    texts.printer = m_szPrinterName;
    trace.Print(L"Cartridge Code:%s\n", texts.cartridges.c_str());
    trace.Print(L"Printer Name:%s\n", texts.printer.c_str());

    const std::optional<int> style = ReadMessageStyle(ResText(kIdsInkOrderStyle, resources));
    if (!style) return 0;
    const std::optional<MessageChoice> choice = ChooseMainMessage(m_iOrderType, m_iMessageKind, *style);
    if (!choice) return 1;
    // A mode below kModeMenu gives a negative difference, which the cast turns into a huge index;
    // -1 becomes the largest value. The size check below then rejects it and the resource text is
    // used.
    const std::size_t mode = static_cast<std::size_t>(m_iOrderType - kModeMenu);
    const std::wstring pattern = mode < m_szCustomMsg.size() && !m_szCustomMsg[mode].empty()
                                     ? m_szCustomMsg[mode]
                                     : ResText(choice->templateId, resources);
    // The message gets the same custom captions as the buttons, or the resource captions where the
    // driver has none.
    texts.whereToBuy = !m_szBtnWhereToBuy.empty() ? m_szBtnWhereToBuy : ResText(kIdsInkOrderWhereToBuy, resources);
    texts.remindLater =
        !m_szBtnRemindMeLater.empty() ? m_szBtnRemindMeLater : ResText(kIdsInkOrderRemindLater, resources);
    text = FillMainMessage(pattern, choice->texts, texts);
    return 1;
}

int GetCartridgeNumber(CInkOrderInfo& info, HMODULE resources, int position, std::wstring& first, std::wstring& second)
{
    TraceScope trace(L"GetCartridgeNumber");
    first.clear();
    second.clear();
    if (!resources || position < 0) return 0;
    const bool allKnown = std::all_of(info.m_InkCode.begin(), info.m_InkCode.end(),
                                      [](int code) { return code >= 0 && SlotRowOfCode(static_cast<unsigned>(code)); });
    // One negative or unknown code discards the whole set, not just its own position. The
    // replacement is stored in the object, so later calls for other positions work from the slot
    // table's codes as well.
    if (!allKnown) info.ResetInkCodes();
    // A position past the stored codes is looked up with code 0 instead of reading beyond the
    // array.
    const unsigned code =
        static_cast<std::size_t>(position) < kReminderInks ? static_cast<unsigned>(info.m_InkCode[position]) : 0;
    const InkSlotRow* row = NameRowOf(position, code);
    // This 0 is also what ends the loop in FillCartridgeTexts.
    if (!row) return 0;
    std::wstring foundFirst = ResText(static_cast<UINT>(kIdsInkOrderCartridgeBase + row->slot), resources);
    std::wstring foundSecond;
    DriverFiles files;
    // Without driver files the second text stays empty and the call still succeeds.
    if (FindDriverFilesByPrinter(info.m_szPrinterName, files))
        foundSecond = SlashesToLineBreaks(ReadInkInfoName(files.dataFile, row->keyIndex, kMaxInkInfoChars));
    const std::wstring customFirst = ReadInkOrderValue(info.m_szDriverName, CustomCartridgeValue(0, position).c_str());
    // The custom first text decides for both. For position 0, a text under "011" means the second
    // is taken from "111" even when that is empty; a custom first text is never paired with a name
    // from the data file.
    if (!customFirst.empty()) {
        first = customFirst;
        second = ReadInkOrderValue(info.m_szDriverName, CustomCartridgeValue(1, position).c_str());
    } else {
        first = std::move(foundFirst);
        second = std::move(foundSecond);
    }
    trace.Print(L"csBuff1 = %s, csBuff2 = %s\n", first.c_str(), second.c_str());
    return 1;
}

} // namespace vig::order
