// PrVendiPopUp: the ink-order dialog of a printer, asked for by the driver's ink-order pop-up
// program with what the reminder passed it. One dialog per printer across processes: the instance
// mutex, named after the printer's target key and the program, lives while the dialog runs.

#include "api/vigcore.h"
#include "datfile/DriverPaths.h"
#include "order/InkOrderExpInfo.h"
#include "order/InkOrderSettings.h"
#include "order/InkOrderTarget.h"
#include "order/portable/InkOrderModes.h"
#include "order/portable/InkOrderPopupMutex.h"
#include "registry/PrinterKey.h"
#include "registry/UsrDatSession.h"
#include "resource/ResPath.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/ProgramPath.h"
#include "win/ReleasedMutex.h"
#include "win/WinText.h"
#include "window/CInkOrderDlgCall.h"

#include <string>
#include <utility>

namespace {

using namespace vig;

// Checks step by step whether the ink-order dialog may and can be shown, and gives up silently at
// the first step that fails. PrVendiPopUp opens the driver's user-data session and passes
// null-free texts to CallInkOrder2. That function settles the printer's key name, claims the
// instance mutex, translates the mode, and collects the order address, tank type and resource path
// into one InkOrderExpInfo for the dialog. The caller gets 1 in every case, so only the trace
// tells why no dialog appeared.
const wchar_t* Safe(LPCWSTR text) { return text ? text : L""; }

// The last part of a key path: "A\B\C" gives "C", and a text without a backslash comes back whole.
std::wstring AfterLastBackslash(const std::wstring& path)
{
    const std::size_t at = path.rfind(L'\\');
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

// Runs on the caller's thread and returns after the dialog has closed, or at once when a condition
// is not met.
void CallInkOrder2(const std::wstring& printerName, const std::wstring& driverName, const std::wstring& portName,
                   const std::wstring& modelId, const VendiPopUpParams& params)
{
    TraceScope trace(L"CallInkOrder2() : start");
    // All four names are required; one empty text is enough to end the call.
    for (const std::wstring* argument : {&printerName, &driverName, &portName, &modelId})
        if (argument->empty()) return;
    if (order::IsMyTargetPrinter(printerName) != 1) return;

    const std::wstring program = CallingProgramPath();
    std::wstring keyName = order::GetTargetPrinterKey(printerName);
    // Without a target key, the printer's own registry key is looked up and its last path part
    // serves as the name. The mutex name needs a non-empty key part to tell printers apart.
    if (keyName.empty()) {
        trace.Print(L"GetTargetPrinterKey : error\n");
        trace.Print(L"Printer = %s\n", printerName.c_str());
        bool network = false;
        bool created = false;
        std::wstring keyPath;
        if (GetPrinterKey(printerName, portName, modelId, network, keyPath, created) < 0 || keyPath.empty()) {
            trace.Print(L"CreateDefaultRegistry : error\n");
            return;
        }
        keyName = AfterLastBackslash(keyPath);
    }

    const std::wstring mutexName = ToWide(order::InkOrderPopupMutexName(ToU16(keyName), ToU16(program)));
    trace.Print(L"mutex name : %s\n", mutexName.c_str());
    // Opening succeeds only if some process already has a mutex of this name, which means a dialog
    // for this printer and program is up. The handle just opened is closed on return.
    if (const UniqueHandle open{::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str())}) {
        trace.Print(L"hMutex = %#x\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(open.Get())));
        return;
    }
    // Created without taking ownership (FALSE): it is the existence of the name that the
    // OpenMutexW test looks for.
    UniqueHandle created{::CreateMutexW(nullptr, FALSE, mutexName.c_str())};
    if (!created) return;
    // Held to the end of the function, past DoModal; every early return below gives the name up
    // again.
    const ReleasedMutex mutex(std::move(created));

    const std::wstring mode = Safe(params.Mode);
    trace.Print(L"sMode = %s\n", mode.c_str());
    // Only a mode text found in the table goes on; its row supplies the number the dialog works
    // with.
    const order::InkOrderModeRow* row = order::ModeOfText(ToU16(mode));
    if (!row) return;

    order::InkOrderExpInfo info;
    info.printerName = printerName;
    info.driverName = driverName;
    info.portName = portName;
    info.modelId = modelId;
    info.mode = row->number;
    // The menu mode carries no ink level, so any InkLeft text passed with it is dropped.
    info.inkRemain = row->number == order::kModeMenu ? std::wstring() : std::wstring(Safe(params.InkLeft));
    trace.Print(L"PrinterName = %s\n", info.printerName.c_str());
    trace.Print(L"DriverName = %s\n", info.driverName.c_str());
    trace.Print(L"PortName = %s\n", info.portName.c_str());
    trace.Print(L"ModelID = %s\n", info.modelId.c_str());
    trace.Print(L"iOderFlag = %d\n", info.mode);
    trace.Print(L"InkLeft = %s\n", info.inkRemain.c_str());

    if (order::GetNewInkOrderURL(L"INK_OrderURL", driverName, order::kParamDriverName, info.orderUrl) != 1) return;
    trace.Print(L"URL = %s\n", info.orderUrl.c_str());
    // The result is kept and tested only after the trace, so the log shows the tank type and its
    // length for a failed lookup too.
    const int tankFound =
        order::GetInkTankType(L"InkTankType", printerName, order::kParamPrinterName, info.inkTankType);
    trace.Print(L"sInkTankType = %s, length = %d\n", info.inkTankType.c_str(),
                static_cast<int>(info.inkTankType.size()));
    if (tankFound != 1) {
        trace.Print(L"After GetInkTankType\n");
        return;
    }
    std::wstring resourcePath;
    if (!GetResPath(DriverIdentity{driverName, modelId, printerName}, resourcePath)) return;
    trace.Print(L"Resource path:%s\n", resourcePath.c_str());

    // Null code texts become empty ones and, unlike the address, tank type and resource path, do
    // not stop the dialog.
    info.notifyCodes = Safe(params.NotifyCode);
    info.inkCodes = Safe(params.InkCode);
    trace.Print(L"Color notify code:%s\n", info.notifyCodes.empty() ? L"empty" : info.notifyCodes.c_str());
    CInkOrderDlgCall::DoModal(resourcePath, info);
}

} // namespace

extern "C" int WINAPI PrVendiPopUp(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                   const VendiPopUpParams* Params)
{
    TraceScope trace(L"PrVendiPopUp");
    trace.Print(L"PrVendiPopUp\n");
    const UsrDatSession session(UsrDatRegistry::kByDriver, Safe(DriverName));
    // Without Params nothing is shown, though the session has been opened and the result is still
    // 1.
    if (Params) CallInkOrder2(Safe(PrinterName), Safe(DriverName), Safe(PortName), Safe(ModelID), *Params);
    return 1;
}
