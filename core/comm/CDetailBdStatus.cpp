/*
 * Polls the printer's status on the worker thread until the running flag is cleared.
 * BdStatusThreadMain counts down the seconds between calls of StatusPass, which first checks the
 * job's communication state or the printer's model, then opens a channel if none is open and lets
 * GetPrinterStatus fetch. The printing flag, renewed at the head of each pass, decides both which
 * check is made and whether the status comes from the registry or from the printer.
 */
#include "comm/CDetailBdStatus.h"

#include "base/WindowMessages.h"
#include "comm/portable/DeviceIdModel.h"
#include "comm/portable/StatusMapName.h"
#include "comm/portable/StatusRead.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/PrinterStatusStore.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <cstdint>
#include <span>

namespace vig {

CDetailBdStatus::CDetailBdStatus(int kind, const wchar_t* name) : CBdStatChannel(kind, name) {}

// The thread runs this class's loop: it must end before this part of the object goes.
CDetailBdStatus::~CDetailBdStatus() { EndStatusThread(1); }

int CDetailBdStatus::Initialize(const wchar_t* printerName, const wchar_t* portName, const wchar_t* modelId,
                                const wchar_t* openName)
{
    TraceScope trace(L"CDetailBdStatus::Initialize");
    // The thread reads these strings without a lock, so they may change only while it is not
    // running. A null argument keeps the earlier value.
    if (IsRunning()) return 0;
    if (printerName) m_szPrinterName = printerName;
    if (portName) m_szPortName = portName;
    if (modelId) m_szModelID = modelId;
    m_szMonitorMapFile = StatusMapName(openName ? std::wstring_view(openName) : std::wstring_view(Name()));
    trace.Print(L"MonitorMapFile = %s\n", m_szMonitorMapFile.c_str());
    return 1;
}

void CDetailBdStatus::SetLocalInterval(int seconds)
{
    if (seconds > 0) m_iLocalInterval = seconds;
}

void CDetailBdStatus::SetNetworkInterval(int seconds)
{
    if (seconds > 0) m_iNetworkInterval = seconds;
}

DWORD CDetailBdStatus::EnumChannel(int index) { return StatusChannelAt(index); }

// Unlike the base version, this one does not fill LastReply(): after success the status is to be
// read from the printer's registry key.
int CDetailBdStatus::GetPrinterStatus()
{
    TraceScope trace(L"CDetailBdStatus::GetPrinterStatus");
    if (m_bPrinting) {
        // The printing side keeps "Status" current during the job; the window reads it from there.
        trace.Print(L"from Registry\n");
        std::wstring path;
        if (!FindPrinterKey(m_szPrinterName, m_szPortName, path)) return kFetchFailed;
        RegistryKey key(HKEY_CURRENT_USER, path);
        if (!key.Open() || key.ReadStatus().empty()) return kFetchFailed;
        return kFetchReady;
    }
    trace.Print(L"from BDGetStatus\n");
    if (!IsChannelOpen()) return kFetchFailed;
    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    const int read = ReadReply(kWindowThreadReading, ask, trace);
    if (read != kFetchReady) return read;
    const std::span<const std::uint8_t> reply = ask.Answer();
    const DWORD channel = IsSelected() ? Selected().dwChannel : 0;
    // A reply that cannot be stored counts as no status, and StatusPass posts nothing for that
    // result.
    if (StorePrinterStatus(m_szPrinterName, m_szPortName, reply.data(), static_cast<DWORD>(reply.size()), channel) !=
        kStoreDone)
        return kFetchNoStatus;
    return kFetchReady;
}

int CDetailBdStatus::CheckModelIDFromBDAPI()
{
    TraceScope trace(L"CDetailBdStatus::CheckModelIDFromBDAPI");
    const bool byPort = m_szPrinterName.empty();
    const std::wstring& deviceId = GetDeviceID(byPort ? kAddressByPort : kAddressByPrinter,
                                               byPort ? m_szPortName.c_str() : m_szPrinterName.c_str());
    // Stays in force when the comparison is undecided, as it is for an empty model text.
    int result = kPassNoModel;
    switch (CompareModel(deviceId, m_szModelID)) {
    case kModelMatches: result = kPassGoesOn; break;
    case kModelDiffers: result = kPassOtherModel; break;
    default: break;
    }
    trace.Print(L"ModelID = %s, Result : %d\n", m_szModelID.c_str(), result);
    return result;
}

DWORD CDetailBdStatus::BdStatusThreadMain()
{
    TraceScope trace(L"CDetailBdStatus::BdStatusThreadMain");
    SleepWhileRunning(500);
    trace.Print(L"Status loop start\n");
    bool modelChecked = false;
    int countdown = 0;
    while (IsRunning()) {
        // Starting at 0 makes the first pass run at once. If a pass sets countdown to 5, five
        // one-second waits bring it to 0 and the next pass follows, so the time a pass takes comes
        // on top of the interval.
        if (countdown <= 0 && !StatusPass(trace, modelChecked, countdown)) break;
        SleepWhileRunning(1000);
        --countdown;
    }
    trace.Print(L"Exit CDetailBdStatus::BdStatusThreadMain\n");
    return 0;
}

bool CDetailBdStatus::StatusPass(TraceScope& trace, bool& modelChecked, int& countdown)
{
    trace.Print(L"Status loop head\n");
    m_bPrinting = PrintingNow();
    trace.Print(L"Printing = %s\n", m_bPrinting ? L"TRUE" : L"FALSE");

    int result = kPassGoesOn;
    if (m_bPrinting) {
        result = ResultOfComStatus(ReadComStatus(m_szPrinterName, m_szPortName));
        if (result == kPassGoesOn) {
            StoreComStatus(m_szPrinterName, m_szPortName, kComTaken);
            // A usable communication state stands in for the model check, so the device ID is not
            // asked for once the job is over.
            modelChecked = true;
        }
    } else if (!modelChecked) {
        result = CheckModelIDFromBDAPI();
        if (result == kPassGoesOn) modelChecked = true;
    }
    if (!IsRunning()) return false;

    // A failed model check leaves modelChecked false, so the next pass outside a job asks again.
    // No channel is opened in this branch.
    if (result < 0) {
        trace.Print(L"Error deviceID process\n");
        Post(WM_RESULT_BDDEVICEID, result);
    } else {
        int opened = 0;
        if (!IsChannelOpen()) opened = OpenStatusChannel();
        if (IsChannelOpen()) {
            if (!IsRunning()) return false;
            trace.Print(L"Before PostMessage(WM_RESULT_BDSTATUS), iResult = %d\n", result);
            // With kPassNothingNew the channel may have been opened above, but nothing is fetched
            // or posted.
            if (result == kPassGoesOn) {
                result = GetPrinterStatus();
                // A window that ended the thread during a slow fetch wants no more messages.
                if (result != kFetchNoStatus && IsRunning()) Post(WM_RESULT_BDSTATUS, result);
            }
            trace.Print(L"After PostMessage(WM_RESULT_BDSTATUS), iResult = %d\n", result);
        } else {
            // Only a missing channel replaces the result. If one was chosen but did not open, the
            // message carries the check's own 1 or 0, so a 1 here does not mean success.
            if (opened == kNoStatusChannel) {
                trace.Print(L"Error:GetChannel(), Result : %d\n", kNoStatusChannel);
                result = kNoStatusChannel;
            }
            trace.Print(L"Error status channel process\n");
            Post(WM_RESULT_BDSTCHANNEL, result);
        }
    }
    // The selected channel's mode is read only while a channel is open; otherwise the interval is
    // worked out with mode 0.
    const bool open = IsChannelOpen();
    countdown = SecondsToNextPass(m_bPrinting, open, open ? Selected().wMode : 0, m_iLocalInterval,
                                  m_iNetworkInterval);
    return true;
}

bool CDetailBdStatus::PrintingNow() const
{
    if (m_szMonitorMapFile.empty()) return false;
    // Only whether the map exists matters; it is never mapped here.
    const UniqueHandle map(::OpenFileMappingW(FILE_MAP_READ, FALSE, m_szMonitorMapFile.c_str()));
    return map.IsValid();
}

} // namespace vig
