// The Windows side of CStatusInfo: the status object, the offline-job check and the spooler's
// offline mark. The classification itself is StatusClassify.cpp.

#include "status/CStatusInfo.h"

#include "base/CBaseInfo.h"
#include "status/CPrinterStatus.h"
#include "status/InkColorNum.h"
#include "status/ModelProfileCache.h"
#include "trace/ScopeTraceSink.h"
#include "status/SpoolerJobs.h"
#include "status/StatusClassInfo.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"

#include <winspool.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace vig {
namespace {

// Upper limit, 1 MiB, on the size the spooler may ask for; CheckPrinterOffline gives up above it
// instead of allocating.
constexpr DWORD kMaxPrinterInfoBytes = 1u << 20;

// An empty name and a failed open both give an empty handle, so callers have one thing to test.
// Use access is enough for the queries made here and asks for no administrator rights.
UniquePrinter OpenForUse(const std::wstring& name)
{
    UniquePrinter printer;
    if (name.empty()) return printer;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!::OpenPrinterW(const_cast<wchar_t*>(name.c_str()), printer.Put(), &defaults)) printer.Reset();
    return printer;
}

// The offline-cancel button only makes sense while a job waits in the queue.
void CheckOfflineJob(StatusInfoRow& row, TraceScope& trace)
{
    trace.Print(L"Status is Offline\n");
    const UniquePrinter printer = OpenForUse(CBaseInfo::Instance().Snapshot().szPrinterName);
    if (!printer) return;
    trace.Print(L"OpenPrinter Success\n");
    // Only a definite NoJob takes the button away. A failed query, like a printer that did not
    // open, leaves the row as it was classified.
    if (QueryFirstJob(printer.Get()) == JobQueryResult::NoJob) {
        trace.Print(L"Job Not found\n");
        row.subButton = 0;
    }
}

} // namespace

CStatusInfo::CStatusInfo(const wchar_t* datFileName, ModelProfileCache* profile)
    : m_szDatFileName(datFileName ? datFileName : L""), m_pProfile(profile)
{
    if (m_pProfile) m_pProfile->Examine(m_szDatFileName);
}

int CStatusInfo::HasHtmClass() const
{
    if (m_bHtmClass < 0) {
        UniqueRegKey key;
        m_bHtmClass = ::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".HTM", 0, KEY_READ, key.Put()) == ERROR_SUCCESS ? 1 : 0;
    }
    return m_bHtmClass;
}

int CStatusInfo::InkColorNum() const
{
    const std::wstring modelId = CBaseInfo::Instance().Snapshot().szModelID;
    return m_pProfile ? m_pProfile->InkColorNum(m_szDatFileName, modelId) : ReadInkColorNum(m_szDatFileName, modelId);
}

CPrinterStatus* CStatusInfo::CreateStatusObject(unsigned long channel, const unsigned char* reply, unsigned long length,
                                                int forcedStatus, int networkFlag, int value)
{
    TraceScope trace(L"CStatusInfo::CreateStatusObject");
    ScopeTraceSink sink(trace);
    trace.Print(L"Channel : %08x\n", static_cast<unsigned>(channel));

    StatusRequest request;
    request.channel = static_cast<std::uint32_t>(channel);
    request.reply = reply;
    request.length = length;
    request.forcedStatus = forcedStatus;
    request.networkFlag = networkFlag;
    request.value = value;
    request.inkColorNum = InkColorNum();

    try {
        auto info = std::make_unique<StatusClassInfo>();
        if (!ClassifyStatus(request, info->cls, SinkIfOn(sink))) return nullptr;
        info->inkWindow = InkWindowParam(info->cls.row);
        if (info->cls.needsOfflineJobCheck) CheckOfflineJob(info->cls.row, trace);
        if (!m_szDatFileName.empty()) SetTroubleDialogInfo(*info);

        trace.Print(L"CStatusInfo::CreateStatusObject pCNowStatus = (CPrinterStatus *)new "
                    L"CPrinterStatus(&StatusClassInfo)\n");
        auto status = std::make_unique<CPrinterStatus>(*info, value);
        trace.Print(L"CreateStatusObject success\n");
        return status.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CStatusInfo::CheckPrinterOffline(const wchar_t* printerName)
{
    TraceScope trace(L"CStatusInfo::CheckPrinterOffline");
    try {
        const UniquePrinter printer = OpenForUse(printerName ? printerName : L"");
        if (!printer) return 0;
        // The first call has no buffer and is expected to fail; it is made only for the size.
        DWORD needed = 0;
        ::GetPrinterW(printer.Get(), 2, nullptr, 0, &needed);
        // A size below the fixed structure would let the copy further down read past the buffer. A
        // query that reports no size leaves 0 and ends here too.
        if (needed < sizeof(PRINTER_INFO_2W) || needed > kMaxPrinterInfoBytes) return 0;
        std::vector<BYTE> bytes(needed);
        if (!::GetPrinterW(printer.Get(), 2, bytes.data(), needed, &needed)) return 0;
        PRINTER_INFO_2W info;
        // The pointers in this copy still lead into bytes; only the two numeric fields are used.
        std::memcpy(&info, bytes.data(), sizeof info);
        trace.Print(L"Printer Attributes : %08X\n", static_cast<unsigned>(info.Attributes));
        trace.Print(L"Printer Status : %08X\n", static_cast<unsigned>(info.Status));
        // Working offline is a printer attribute, not a status bit, so Status is only traced.
        // Attributes of 0x640 contain 0x400 and answer 1.
        if ((info.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) == 0) return 0;
        trace.Print(L"Printer is Offline !!\n");
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

} // namespace vig
