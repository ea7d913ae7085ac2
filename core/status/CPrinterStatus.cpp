#include "status/CPrinterStatus.h"

#include "status/SpoolerJobs.h"
#include "status/StatusClassInfo.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"

#include <winspool.h>

#include <cstdint>
#include <cwchar>

namespace vig {

CPrinterStatus::CPrinterStatus(const StatusClassInfo& info, int value)
    : m_bHasReply(info.cls.hasBuffer ? 1 : 0),
      m_Row(info.cls.row),
      m_Picture(info.cls.hasPicture ? info.cls.picture : PictureRow{}),
      m_dwType(info.dwType),
      m_szTroubleText(info.text),
      m_hTrouble(info.hTrouble),
      m_hTroubleModule(info.hTroubleModule),
      m_nInkWindow(info.inkWindow),
      m_iValue(value)
{
    TraceScope trace(L"CPrinterStatus::CPrinterStatus()");
    const StatusBuff* buffer = info.pStatusBuff();
    trace.Print(L"pStatusClassInfo->pStatusBuff = %#x\n",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(buffer)));
    if (buffer) m_Buff = *buffer;
}

CPrinterStatus::~CPrinterStatus() = default;

int CPrinterStatus::IsEMFSpool(DWORD jobId, const wchar_t* printerName, const wchar_t* portName)
{
    TraceScope trace(L"CPrinterStatus::IsEMFSpool");
    trace.Print(L"JobID : %d, PrinterName : %s, PortName : %s\n", static_cast<int>(jobId),
                printerName ? printerName : L"", portName ? portName : L"");
    // An empty printer name counts as none, and the port name takes its place.
    const wchar_t* name = printerName && *printerName ? printerName : portName;
    if (!name || !*name) return 0;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    UniquePrinter printer;
    // A printer that cannot be opened answers 0, as does a job that cannot be read, so 0 does not
    // prove that the job is not EMF.
    if (!::OpenPrinterW(const_cast<wchar_t*>(name), printer.Put(), &defaults)) return 0;
    std::wstring dataType;
    if (!QueryJobDataType(printer.Get(), jobId, dataType)) return 0;
    trace.Print(L"DataType : %s\n", dataType.c_str());
    // Matches anywhere in the text and by exact case: "NT EMF 1.008" gives 1, "RAW" gives 0.
    const int emf = dataType.find(L"EMF") != std::wstring::npos ? 1 : 0;
    trace.Print(L"bEMFSpool : %d\n", emf);
    return emf;
}

} // namespace vig
