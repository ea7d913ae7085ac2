#include "comm/CDetailBdStatus.h"

#include "base/WindowMessages.h"
#include "comm/DeviceIdModel.h"
#include "comm/StatusMapName.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/PrinterStatusStore.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <algorithm>
#include <new>
#include <vector>

namespace vig {

namespace {

// No status reply comes near this size; a larger one is treated like memory that cannot be had.
constexpr DWORD kMaxReplyBytes = 1u << 20;

// "ComStatus" once this thread has taken the state the printing side stored.
constexpr DWORD kComStatusTaken = 2;

} // namespace

CDetailBdStatus::CDetailBdStatus(int kind, const wchar_t* name) : CBdStatChannel(kind, name) {}

// The thread runs this class's loop: it must end before this part of the object goes.
CDetailBdStatus::~CDetailBdStatus() { EndStatusThread(1); }

int CDetailBdStatus::Initialize(const wchar_t* printerName, const wchar_t* portName, const wchar_t* modelId,
                                const wchar_t* openName)
{
    TraceScope trace(L"CDetailBdStatus::Initialize");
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

int CDetailBdStatus::GetPrinterStatus()
{
    TraceScope trace(L"CDetailBdStatus::GetPrinterStatus");
    if (m_bPrinting) {
        // The printing side keeps "Status" current during the job; the window reads it from there.
        trace.Print(L"from Registry\n");
        std::wstring path;
        if (!FindPrinterKey(m_szPrinterName, m_szPortName, path)) return -1;
        RegistryKey key(HKEY_CURRENT_USER, path);
        if (!key.Open() || key.ReadStatus().empty()) return -1;
        return 1;
    }
    trace.Print(L"from BDGetStatus\n");
    if (!IsChannelOpen()) return -1;
    const int handle = ChannelHandle();
    DWORD size = 0;
    int result = BDGetStatus(handle, nullptr, &size);
    trace.Print(L"BDGetStatus(1st) : %d\n", result);
    if (result == 0) return 0;
    if (result == kBdReportedApart) return -2;
    if (result < 0 && result != kBdMoreData) return -1;
    if (size == 0) return 0;
    if (size > kMaxReplyBytes) return -2;
    std::vector<BYTE> buffer;
    try {
        buffer.assign(static_cast<std::size_t>(size) + 1, 0);
    } catch (const std::bad_alloc&) {
        return -2;
    }
    DWORD bufferSize = size + 1;
    result = BDGetStatus(handle, buffer.data(), &bufferSize);
    trace.Print(L"BDGetStatus(2nd) : %d\n", result);
    if (result == 0) return 0;
    if (result < 0) return -1;
    // The reply's length, never more than was asked for.
    const DWORD length = std::min<DWORD>(static_cast<DWORD>(result), size);
    const DWORD channel = IsSelected() ? Selected().dwChannel : 0;
    if (StorePrinterStatus(m_szPrinterName, m_szPortName, buffer.data(), length, channel) != kStoreDone) return 0;
    return 1;
}

int CDetailBdStatus::CheckModelIDFromBDAPI()
{
    TraceScope trace(L"CDetailBdStatus::CheckModelIDFromBDAPI");
    const bool byPort = m_szPrinterName.empty();
    const std::wstring& deviceId = GetDeviceID(byPort ? kAddressByPort : kAddressByPrinter,
                                               byPort ? m_szPortName.c_str() : m_szPrinterName.c_str());
    int result = -1;
    switch (CompareModel(deviceId, m_szModelID)) {
    case kModelMatches: result = 1; break;
    case kModelDiffers: result = -2; break;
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

    int result = 1;
    if (m_bPrinting) {
        result = ResultOfComStatus(ReadComStatus(m_szPrinterName, m_szPortName));
        if (result == 1) {
            StoreComStatus(m_szPrinterName, m_szPortName, kComStatusTaken);
            modelChecked = true;
        }
    } else if (!modelChecked) {
        result = CheckModelIDFromBDAPI();
        if (result == 1) modelChecked = true;
    }
    if (!IsRunning()) return false;

    if (result < 0) {
        trace.Print(L"Error deviceID process\n");
        Post(WM_RESULT_BDDEVICEID, result);
    } else {
        int opened = 0;
        if (!IsChannelOpen()) opened = OpenStatusChannel();
        if (IsChannelOpen()) {
            if (!IsRunning()) return false;
            trace.Print(L"Before PostMessage(WM_RESULT_BDSTATUS), iResult = %d\n", result);
            if (result == 1) {
                result = GetPrinterStatus();
                // A window that ended the thread during a slow fetch wants no more messages.
                if (result != 0 && IsRunning()) Post(WM_RESULT_BDSTATUS, result);
            }
            trace.Print(L"After PostMessage(WM_RESULT_BDSTATUS), iResult = %d\n", result);
        } else {
            if (opened < 0) {
                trace.Print(L"Error:GetChannel(), Result : %d\n", -1);
                result = -1;
            }
            trace.Print(L"Error status channel process\n");
            Post(WM_RESULT_BDSTCHANNEL, result);
        }
    }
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
