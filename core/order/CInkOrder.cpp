/*
 * Loads one printer's reminder settings on construction and acts on them in the other methods. Two
 * strings read there steer the rest: an empty ink tank type turns reminders off, and an empty
 * program name leaves nothing to start or to look for. After construction only the borders change.
 * The per-user registry key is not kept; the caller names it in each call that needs it.
 */
#include "order/CInkOrder.h"

#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "order/InkOrderSettings.h"
#include "order/portable/InkOrderDecision.h"
#include "order/portable/InkOrderModes.h"
#include "order/portable/InkOrderParameterText.h"
#include "order/portable/InkOrderPopupMutex.h"
#include "registry/RegistryKey.h"
#include "status/portable/StatusBuff.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <algorithm>

namespace vig::order {

// The parameter has been moved from once the body runs, so the body reads m_Printer instead.
CInkOrder::CInkOrder(InkOrderPrinter printer) : m_Printer(std::move(printer))
{
    TraceScope trace(L"CInkOrder::CInkOrder");
    m_szDepExe = GetDepExe(m_Printer.printerName, m_Printer.driverName);
    // The driver name stands in only when there is no printer name; the third argument tells the
    // lookup which of the two it is given.
    if (m_Printer.printerName.empty())
        GetInkTankType(L"InkTankType", m_Printer.driverName, kParamDriverName, m_szInkTankType);
    else
        GetInkTankType(L"InkTankType", m_Printer.printerName, kParamPrinterName, m_szInkTankType);
    m_bEnabled = !m_szInkTankType.empty();
    trace.Print(L"DepExe = %s, InkTankType = %s\n", m_szDepExe.c_str(), m_szInkTankType.c_str());
    ReloadBorders();
}

void CInkOrder::ReloadBorders() { m_Borders = ReadInkOrderBorders(m_Printer.driverName); }

int CInkOrder::CallInkOrder(const StatusBuff& status, std::uint32_t border) const
{
    TraceScope trace(L"CInkOrder::CallInkOrder");
    // The order of these two checks matters: a printer without reminders answers 0 even when it
    // has no program either.
    if (!m_bEnabled) return 0;
    if (m_szDepExe.empty()) return 1;
    // The count comes from the status and sets the length of both spans below, so it is capped
    // before use; a count above kMaxInks passes on just the first kMaxInks inks.
    const std::size_t inks = std::min<std::size_t>(status.byInkCount, kMaxInks);
    const std::u16string printer = ToU16(m_Printer.printerName), driver = ToU16(m_Printer.driverName),
                         model = ToU16(m_Printer.modelId), port = ToU16(m_Printer.portName);
    const std::u16string text =
        InkOrderParameterText(ModeTextOfBorder(m_Borders, border), {printer, driver, model, port},
                              std::span<const std::uint8_t>(status.byInkLevel.data(), inks),
                              // The cartridge code each ink reports: the code the ink slots are known by.
                              std::span<const std::uint16_t>(status.wInkCode.data(), inks));
    std::wstring fileName;
    // The program reads the file up to its terminating zero.
    if (!WriteParameterFile(ToWide(text) + std::wstring(1, L'\0'), fileName, false)) return 0;
    trace.Print(L"CmdLine = %s\n", LauncherCommandLine(m_szDepExe, fileName).c_str());
    if (!StartLauncher(m_szDepExe, fileName)) {
        // No program was started that would read the file, so it is removed here; after a
        // successful start it has to stay.
        DeleteParameterFile(fileName);
        return 0;
    }
    return 1;
}

int CInkOrder::SetDisableState(const std::wstring& printerKeyPath) const
{
    TraceScope trace(L"CInkOrder::SetDisableState");
    if (!m_bEnabled || printerKeyPath.empty()) return 0;
    RegistryKey key(HKEY_CURRENT_USER, printerKeyPath, KEY_READ | KEY_WRITE);
    const DWORD value = 0;
    if (!key.Open() || !key.WriteNumber(kInkOrderDisableValue, value)) return 0;
    trace.Print(L"dwValue : %d\n", static_cast<int>(value));
    return 1;
}

void CInkOrder::InitInkOrderLevels(const std::wstring& printerKeyPath)
{
    TraceScope trace(L"CInkOrder::InitInkOrderLevels");
    ReloadBorders();
    if (printerKeyPath.empty()) return;
    RegistryKey key(HKEY_CURRENT_USER, printerKeyPath, KEY_READ | KEY_WRITE);
    if (!key.Open()) return;
    // The value names count from 1. A level that is already stored is kept, so opening the window
    // again does not undo it; the missing ones get the border loaded just above.
    for (int n = 1; n <= static_cast<int>(kStoredInks); ++n) {
        const std::wstring name = InkOrderLevelValue(n);
        if (!key.HasValue(name.c_str())) key.WriteNumber(name.c_str(), m_Borders.b[0]);
    }
}

int CInkOrder::CheckPopupState(const std::wstring& printerKeyName) const
{
    TraceScope trace(L"CInkOrder::CheckPopupState");
    if (m_szDepExe.empty()) return 0;
    const std::wstring name = ToWide(InkOrderPopupMutexName(ToU16(printerKeyName), ToU16(m_szDepExe)));
    trace.Print(L"Registry Key Name : %s\n", printerKeyName.c_str());
    trace.Print(L"Mutex Name : %s\n", name.c_str());
    // OpenMutexW finds an existing mutex and never creates one, so asking does not make the pop-up
    // look open. The temporary handle is closed at the end of the statement and does not keep the
    // mutex alive. A failure to open for whatever reason answers 0.
    return UniqueHandle{::OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())}.IsValid() ? 1 : 0;
}

} // namespace vig::order
