// PrStartView: the status window of a printer, run on the caller's thread.

#include "api/vigcore.h"
#include "base/CBaseInfo.h"
#include "portable/ids/StringIds.h"
#include "registry/MonitoringSwitch.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"
#include "window/CDetail.h"
#include "window/StartTrayEntry.h"
#include "window/StatusWindowSettings.h"
#include "window/portable/DefaultTimer.h"

#include <cwchar>
#include <memory>

namespace {

// Prepares process-wide state for the status window and then runs it modally. PrStartView stores
// the printer identity, makes the given resource module current, and from there sets the default
// timer, the optional bitmap module, the tray entry and the model settings before CDetail is
// created. CurrentModules remembers which modules were current before and puts them back on
// return. The order matters, since the later steps use the identity and modules set by the earlier
// ones.
const wchar_t* Safe(LPCWSTR text) { return text ? text : L""; }

// The previous current modules come back when the window has gone.
class CurrentModules {
public:
    // Captures the modules at construction, so an instance must exist before the first SetCurrent
    // call.
    CurrentModules() : m_hResource(vig::CurrentResourceModule()), m_hBitmap(vig::CurrentBitmapModule()) {}
    ~CurrentModules()
    {
        vig::SetCurrentResourceModule(m_hResource);
        vig::SetCurrentBitmapModule(m_hBitmap);
    }
    CurrentModules(const CurrentModules&) = delete;
    CurrentModules& operator=(const CurrentModules&) = delete;

private:
    HMODULE m_hResource;
    HMODULE m_hBitmap;
};

// Passes no module to LoadResString, so it has to run after PrStartView has set the current one. A
// text without a leading number reads as 0 and still goes through the clamp.
void ReadDefaultTimer()
{
    vig::TraceScope trace(L"GetTimerNum()");
    std::wstring text;
    vig::LoadResString(text, vig::kIdsLocalTimerDefault);
    const int read = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    trace.Print(L"nTimer = %d\n", read);
    const int seconds = vig::ClampDefaultTimer(read);
    vig::SetDefaultTimerSeconds(seconds);
    trace.Print(L"TIMERDEF = %d\n", seconds);
}

} // namespace

extern "C" int WINAPI PrStartView(int ViewType, LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName,
                                  LPCWSTR ModelID, LPCWSTR DatFileName, LPCWSTR ResourceName, LPVOID pRequestBlock,
                                  DWORD dwBlockSize)
{
    vig::TraceScope trace(L"PrStartView()");
    trace.Print(L"PrinterName : %s, DriverName : %s, PortName : %s, ModelID : %s, DatFileName : %s, ResourceName : "
                L"%s, ViewType : %d\n",
                Safe(PrinterName), Safe(DriverName), Safe(PortName), Safe(ModelID), Safe(DatFileName),
                Safe(ResourceName), ViewType);
    const std::wstring printer = Safe(PrinterName);
    // An empty printer name skips the switch and goes on to the identity check.
    if (!printer.empty() && vig::IsMonitoringSwitchedOff(printer)) {
        trace.Print(L"func = PrStartView, Vig is Invalid.\n");
        return 1;
    }
    if (vig::CBaseInfo::Instance().SetPrinterInformation(PrinterName, DriverName, PortName, ModelID, DatFileName,
                                                        ResourceName) < 0)
        return 1;
    const vig::UniqueModule resources = vig::LoadResourceModule(Safe(ResourceName));
    if (!resources) return 1;
    // Declared after `resources` and so destroyed before it: the previous resource module is
    // current again before this one is let go.
    const CurrentModules restore;
    vig::SetCurrentResourceModule(resources.Get());

    ReadDefaultTimer();
    const vig::PrinterIdentity identity = vig::CBaseInfo::Instance().Snapshot();
    vig::UniqueModule bitmaps;
    if (!identity.szBmpResName.empty()) {
        trace.Print(L"BmpResName : %s\n", identity.szBmpResName.c_str());
        bitmaps = vig::LoadResourceModule(identity.szBmpResName);
        // If the bitmap module does not load, the window still opens, with the previous bitmap
        // module left current.
        if (bitmaps) vig::SetCurrentBitmapModule(bitmaps.Get());
    }
    vig::StartTrayEntry(identity);
    vig::SetModelSettings(vig::ReadModelSettings(Safe(DatFileName), Safe(ModelID)));

    {
        const auto detail = std::make_unique<vig::CDetail>(static_cast<HINSTANCE>(resources.Get()));
        // A null request block is passed with size 0, whatever dwBlockSize says.
        detail->DoModal(printer, Safe(PortName), Safe(ModelID), Safe(DatFileName), ViewType,
                        static_cast<const BYTE*>(pRequestBlock), pRequestBlock ? dwBlockSize : 0,
                        static_cast<HINSTANCE>(resources.Get()));
    }
    trace.Print(L"PrStartView() Exit\n");
    return 0;
}
