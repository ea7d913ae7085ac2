// The one-shot status query: another program fetches a printer's raw status reply once, without a
// monitoring session and without touching the session's process-wide state.

#include "api/vigcore.h"

#include "api/CGetPrinterStatus.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "win/WorkerThread.h"

#include <new>
#include <string>

namespace {

using vig::CGetPrinterStatus;
using vig::TraceScope;

// Runs one query; nothing escapes into the caller, which is a C program as often as not.
int RunQuery(const std::wstring& printerName, LPBYTE* ppBuffer)
{
    try {
        CGetPrinterStatus query;
        return query.ProcMain(printerName, ppBuffer);
    } catch (const std::bad_alloc&) {
        return vig::kQueryNoMemory;
    }
}

struct Status2Work {
    std::wstring printerName;
    LPBYTE* ppBuffer;
    LPBYTE pbGenuine;
    int result = 0;
};

void ExGetStatus2(Status2Work& work)
{
    TraceScope trace(L"ExGetStatus2");
    trace.Print(L"Enter : ExGetStatus2\n");
    work.result = RunQuery(work.printerName, work.ppBuffer);
    if (work.pbGenuine) {
        *work.pbGenuine = 0;
        // The genuine-cartridge query comes with the cartridge checks; until then the flag stays 0.
    }
    trace.Print(L"leave ExGetStatus2\n");
}

} // namespace

extern "C" int WINAPI PrGetPrinterStatus(LPCSTR PrinterName, LPBYTE* ppBuffer)
{
    TraceScope trace(L"PrGetPrinterStatus");
    trace.Print(L"PrGetPrinterStatus : Start\n");
    int result = vig::kQueryNoName;
    try {
        const std::string_view ansi = PrinterName ? std::string_view(PrinterName) : std::string_view();
        const std::wstring name = vig::FromCodePage(ansi);
        // A name that is there but does not convert is a conversion failure, not an empty name.
        result = !ansi.empty() && name.empty() ? vig::kQueryNoMemory : RunQuery(name, ppBuffer);
    } catch (const std::bad_alloc&) {
        result = vig::kQueryNoMemory;
    }
    trace.Print(L"PrGetPrinterStatus : end\n");
    return result;
}

extern "C" int WINAPI PrGetPrinterStatus2(LPCWSTR PrinterName, LPBYTE* ppBuffer, LPBYTE pbGenuine)
{
    TraceScope trace(L"PrGetPrinterStatus2");
    try {
        Status2Work work{PrinterName ? std::wstring(PrinterName) : std::wstring(), ppBuffer, pbGenuine};
        vig::WorkerThread thread;
        if (!thread.Start([&work] { ExGetStatus2(work); })) {
            trace.Print(L"Error _beginthreadex\n");
            return vig::kQueryNoThread;
        }
        trace.Print(L"Enter WaitForSingleObject(hThread)\n");
        thread.Join();
        trace.Print(L"Leave WaitForSingleObject(hThread)\n");
        return work.result;
    } catch (const std::bad_alloc&) {
        return vig::kQueryNoMemory;
    }
}

extern "C" void WINAPI PrReleasePrinterStatus(LPBYTE pBuffer)
{
    TraceScope trace(L"PrReleasePrinterStatus");
    if (!pBuffer) return;
    if (::GlobalFree(pBuffer) != nullptr) trace.Print(L"Error : Buffer Free\n");
}
