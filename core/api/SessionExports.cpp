// The monitoring session: a printing-side program opens a session on one printer, finds and opens
// its status channel, checks the model, learns the polling interval, polls the status and closes
// the session.

#include "api/vigcore.h"

#include "api/CMonitorBuffer.h"
#include "api/PrintingJob.h"
#include "api/portable/TimerText.h"
#include "base/CBaseInfo.h"
#include "comm/CBdApiChannel.h"
#include "comm/portable/DeviceIdModel.h"
#include "datfile/CDatReader.h"
#include "portable/ids/StringIds.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"

namespace {

using vig::CBaseInfo;
using vig::CMonitorBuffer;
using vig::PrinterIdentity;
using vig::TraceScope;

// Splits a session into separate exports that share two process-wide pieces: the identity in
// CBaseInfo and the monitor buffer. PrMonitoringStart fills the first and opens the second;
// PrGetChannel then stores the chosen channel's number, mode and handle in the buffer, and
// PrGetTimerValue reads the mode back from it. PrCheckModelID needs both pieces but no channel.
// PrMonitoringEnd closes the stored handle and then the buffer. A start therefore has to succeed
// before the channel, model and timer calls can, and calling PrGetChannel before PrGetTimerValue
// spares the latter a selection of its own.
const wchar_t* Shown(LPCWSTR text) { return text ? text : L"(null)"; }

// Applied in PrGetTimerValue to the resource default only, never to an interval read from the
// registry.
constexpr int kNetworkTimerFactor = 3;

// The kind says how the library is to read the name from OpenName(), so both must come from the
// same snapshot.
int AddressKind(const PrinterIdentity& info) { return info.ByPort() ? vig::kAddressByPort : vig::kAddressByPrinter; }

} // namespace

extern "C" int WINAPI PrMonitoringStart(HWND hMonWnd, LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName,
                                        LPCWSTR ModelID, LPCWSTR DatFileName, LPCWSTR ResourceName, LPVOID pJobInfo)
{
    TraceScope trace(L"PrMonitoringStart()");
    trace.Print(L"PrinterName = %s, DriverName = %s, PortName = %s, ModelID = %s, DatFileName = %s, "
                L"ResourceName = %s\n",
                Shown(PrinterName), Shown(DriverName), Shown(PortName), Shown(ModelID), Shown(DatFileName),
                Shown(ResourceName));
    // A negative result is not acted on yet: the port-file check comes first, so such a job
    // reaches the progress meter even when the identity was refused.
    const int identity = CBaseInfo::Instance().SetPrinterInformation(PrinterName, DriverName, PortName, ModelID,
                                                                     DatFileName, ResourceName);
    trace.Print(L"SetPrinterInformation : Result : %d\n", identity);

    DWORD jobId = 0;
    // The jobId is filled by the check itself. The caller gets 1, the same as for a failed start,
    // because no monitor buffer is opened for this job.
    if (pJobInfo && vig::IsPrintingPortFile(pJobInfo, jobId)) {
        vig::WaitForPrintingCompletion(PrinterName, PortName, jobId);
        return 1;
    }

    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) return 1;
    if (identity < 0) return 1;
    if (!vig::OpenMonitorBuffer(hMonWnd)) return 1;
    // The open session keeps the library loaded until PrMonitoringEnd: one reference, however
    // often the session is started, and none for a start that opens nothing.
    if (vig::TakeSessionBinding()) bdApi.Base()->AddRef();
    trace.Print(L"PrMonitoringStart() Exit\n");
    return 0;
}

extern "C" int WINAPI PrGetChannel(LPDWORD pdwChannel)
{
    TraceScope trace(L"PrGetChannel()");
    // Cleared before the first check, so a failure before a channel is chosen leaves 0 and not the
    // caller's old value.
    if (pdwChannel) *pdwChannel = 0;
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    if (info.iEnablePrnInfo < 0) {
        trace.Print(L"PrGetChannel : error : printerinfo is disable\n");
        return 1;
    }
    CMonitorBuffer* session = vig::MonitorBuffer();
    if (!session) {
        trace.Print(L"PrGetChannel : error : NULL == pMonitorBuffer\n");
        return 1;
    }
    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) {
        trace.Print(L"PrGetChannel : error : bdapi is disable\n");
        return 1;
    }
    const int kind = AddressKind(info);
    const std::wstring& openName = info.OpenName();
    trace.Print(L"pOpenName = %s\n", openName.c_str());
    vig::CBdApiChannel channel(kind, openName.c_str());
    if (!channel.IsEnable()) {
        trace.Print(L"PrGetChannel : error : channel is disable\n");
        return 1;
    }
    DWORD statusChannel = 0;
    // Tries the candidates in order and stops at the first that can be selected for status. The
    // break leaves its number in statusChannel, while running out of candidates leaves 0, which is
    // what the check after the loop relies on.
    for (int index = 0; (statusChannel = vig::CBdApiChannel::EnumStatusChannel(index)) != 0; ++index)
        if (channel.SelectChannel(statusChannel, vig::kModeStatus) > 0) break;
    trace.Print(L"PrGetChannel : dwStatusChannelNo = 0x%x\n", statusChannel);
    if (statusChannel == 0) {
        trace.Print(L"PrGetChannel : error : 0 == dwStatusChannelNo\n");
        return 1;
    }
    // Written before the channel is opened, so a caller can receive a number here and still get 1
    // back when BDOpenChannel fails.
    if (pdwChannel) *pdwChannel = statusChannel;
    const WORD mode = channel.IsSelected() ? channel.Selected().wMode : 0;

    const int handle = bdApi.Base()->BDOpenChannel(kind, openName.c_str(), statusChannel);
    trace.Print(L"PrGetChannel : StatusChannelHandle : %d\n", handle);
    if (handle <= 0) {
        trace.Print(L"PrGetChannel : error : 0 >= (int)dwStatusChannelHandle\n");
        return 1;
    }
    // Stored only once the handle is valid; a call that fails earlier leaves the session's three
    // channel values as they were.
    session->dwStatusChannelNo = statusChannel;
    session->wChannelMode = mode;
    session->StatusChannelHandle = handle;
    return 0;
}

extern "C" int WINAPI PrCheckModelID()
{
    TraceScope trace(L"PrCheckModelID()");
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    if (info.iEnablePrnInfo < 0) {
        trace.Print(L"PrCheckModelID : error : 0 > pBaseInfo->IsEnablePrnInfo()\n");
        return vig::kModelUndecided;
    }
    if (!vig::MonitorBuffer()) {
        trace.Print(L"PrCheckModelID : error : NULL == pMonitorBuffer\n");
        return vig::kModelUndecided;
    }
    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) return vig::kModelUndecided;
    // Asks by the same kind and name PrGetChannel uses, but needs no open channel; the ID is then
    // compared with the model given at the start.
    const std::wstring& deviceId = bdApi.GetDeviceID(AddressKind(info), info.OpenName().c_str());
    return vig::CompareModel(deviceId, info.szModelID);
}

extern "C" int WINAPI PrGetTimerValue(DWORD dwChannel, LPDWORD pbNetwork)
{
    TraceScope trace(L"PrGetTimerValue()");
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    if (info.iEnablePrnInfo < 0) return -1;
    const CMonitorBuffer* session = vig::MonitorBuffer();
    if (!session) {
        trace.Print(L"PrCheckModelID : error : NULL == pMonitorBuffer\n");
        return -1;
    }
    WORD mode = session->wChannelMode;
    bool selectedHere = false;
    // A stored mode of 0 tells nothing, so the given channel is selected by printer name just to
    // learn its mode. With dwChannel 0 as well, nothing is selected and the printer counts as
    // local.
    if (dwChannel != 0 && mode == 0) {
        vig::CBdApiChannel channel(vig::kAddressByPrinter, info.szPrinterName.c_str());
        if (!channel.IsEnable()) return -1;
        if (channel.SelectChannel(dwChannel, vig::kModeStatus) <= 0) return -1;
        mode = channel.Selected().wMode;
        selectedHere = true;
    }
    const bool network = (mode & vig::kModeNetwork) != 0;
    if (pbNetwork) *pbNetwork = network ? 1 : 0;

    std::wstring text;
    vig::CDatReader reader;
    // When the data file does not load, the text stays empty and the resource default is used.
    if (reader.LoadByPrinter(info.szPrinterName))
        text = reader.GetPrivateRegString(info.szVigDriverKey,
                                          network ? L"NetworkMonitoringTimer" : L"LocalMonitoringTimer");
    trace.Print(L"Get Timer String(for Registry) : %s\n", text.c_str());
    if (!text.empty()) {
        const int seconds = vig::TimerSeconds(text);
        // A text that is present but gives 0, such as "abc", is a failure; it does not fall back
        // to the resource.
        if (seconds == 0) return -1;
        trace.Print(L"Return, Timer Value(for Registry) : %d\n", seconds);
        return seconds;
    }

    const vig::UniqueModule module = vig::LoadResourceModule(info.szResourceName);
    if (!module) return -1;
    std::wstring fallback;
    vig::LoadResString(fallback, vig::kIdsLocalTimerDefault, module.Get());
    int seconds = vig::TimerSeconds(fallback.substr(0, MAX_PATH - 1));
    // Tripled only when this call selected the channel itself: a default of 5 becomes 15 for a
    // network channel. When the mode came from the session, the same 5 is returned as it stands.
    if (selectedHere && network) seconds *= kNetworkTimerFactor;
    trace.Print(L"Return, Timer Value(for Resource) : %d\n", seconds);
    return seconds;
}

extern "C" int WINAPI PrMonitoringEnd()
{
    TraceScope trace(L"PrMonitoringEnd()");
    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) return 1;
    // Pairs with the AddRef in PrMonitoringStart; the condition keeps an end without a successful
    // start from releasing a reference that was not taken.
    if (vig::DropSessionBinding()) bdApi.Base()->Release();
    if (CMonitorBuffer* session = vig::MonitorBuffer()) {
        // Closed before the buffer, which is where the handle is kept.
        if (session->StatusChannelHandle > 0) bdApi.BDCloseChannel(session->StatusChannelHandle);
        vig::CloseMonitorBuffer();
    }
    return 0;
}
