/*
 * Chooses where a printer's progress interface comes from and builds the object the caller will
 * talk to. NVMA_Load asks the spooler and the system about a printer whose name starts with two
 * backslashes, and a server name resulting from those facts sends the request to the remote
 * loader. Otherwise the library is loaded from the program's folder and its functions are bound by
 * ordinal into a forwarding object. A failure on either path comes back as a null pointer, and
 * nothing is kept between calls.
 */
#include "progress/ProgressInterface.h"

#include "progress/portable/RemoteInterfaceChoice.h"
#include "status/SpoolerJobs.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/OsVersion.h"
#include "win/ProcAddress.h"

namespace vig {

namespace {

// The printer name is reinterpreted as char16_t below without conversion, which needs both types
// to be the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The library's functions, by ordinal.
using OpenFn = NvmaHandle(WINAPI*)(const wchar_t*, const wchar_t*, DWORD, DWORD*);
using HandleFn = BOOL(WINAPI*)(NvmaHandle);
using TestFn = DWORD(WINAPI*)(NvmaHandle);
using TestJobFn = DWORD(WINAPI*)(NvmaHandle, DWORD);
using SetJobInfoFn = BOOL(WINAPI*)(NvmaHandle, DWORD, DWORD, const void*);
using GetJobInfoFn = BOOL(WINAPI*)(NvmaHandle, DWORD, DWORD, void*, DWORD, DWORD*);
using JobFn = void(WINAPI*)(NvmaHandle, DWORD);

// The result is the ordinal packed into a pointer, as GetProcAddress expects, so it must not be
// read or printed as a string.
const char* Ordinal(WORD ordinal) { return MAKEINTRESOURCEA(ordinal); }

// The forwarding methods call their pointers unchecked, so an object may be used only after Bind
// has returned true.
class CLocalProgressInterface final : public IProgressInterface {
public:
    // False unless every function is there.
    bool Bind(UniqueModule module)
    {
        // The module is kept beside the pointers because they are valid only while the library
        // stays loaded.
        m_hModule = std::move(module);
        const HMODULE m = m_hModule.Get();
        // Binding stops at the first missing ordinal and leaves the later pointers null.
        return BindProc(m, Ordinal(53), m_pOpen) && BindProc(m, Ordinal(4), m_pClose) &&
               BindProc(m, Ordinal(5), m_pTest) && BindProc(m, Ordinal(102), m_pCurrentJob) &&
               BindProc(m, Ordinal(103), m_pTestJob) && BindProc(m, Ordinal(200), m_pSetJobInfo) &&
               BindProc(m, Ordinal(202), m_pGetJobInfo) && BindProc(m, Ordinal(300), m_pStartProgress) &&
               BindProc(m, Ordinal(301), m_pEndProgress);
    }

    NvmaHandle Open(const wchar_t* printer, const wchar_t* port, DWORD level, DWORD* jobId) override
    {
        return m_pOpen(printer, port, level, jobId);
    }
    void Close(NvmaHandle handle) override { m_pClose(handle); }
    DWORD Test(NvmaHandle handle) override { return m_pTest(handle); }
    DWORD GetCurrentJob(NvmaHandle handle) override { return m_pCurrentJob(handle); }
    DWORD TestJob(NvmaHandle handle, DWORD job) override { return m_pTestJob(handle, job); }
    // The library's function takes no size, so the last argument is dropped and the value must be
    // as large as the item requires.
    bool SetJobInfo(NvmaHandle handle, DWORD job, DWORD item, const void* value, DWORD) override
    {
        return m_pSetJobInfo(handle, job, item, value) != FALSE;
    }
    bool GetJobInfo(NvmaHandle handle, DWORD job, DWORD item, void* buffer, DWORD size, DWORD* needed) override
    {
        return m_pGetJobInfo(handle, job, item, buffer, size, needed) != FALSE;
    }
    void StartProgress(NvmaHandle handle, DWORD job) override { m_pStartProgress(handle, job); }
    void EndProgress(NvmaHandle handle, DWORD job) override { m_pEndProgress(handle, job); }

private:
    UniqueModule m_hModule;
    OpenFn m_pOpen = nullptr;
    HandleFn m_pClose = nullptr;
    TestFn m_pTest = nullptr;
    TestFn m_pCurrentJob = nullptr;
    TestJobFn m_pTestJob = nullptr;
    SetJobInfoFn m_pSetJobInfo = nullptr;
    GetJobInfoFn m_pGetJobInfo = nullptr;
    JobFn m_pStartProgress = nullptr;
    JobFn m_pEndProgress = nullptr;
};

// The facts the remote choice is made on, from the spooler and the system.
RemoteInterfaceFacts GatherRemoteFacts(const ProgressInterfaceRequest& request)
{
    RemoteInterfaceFacts facts;
    facts.printerName = std::u16string_view(reinterpret_cast<const char16_t*>(request.printerName.c_str()),
                                            request.printerName.size());
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (ReadOsVersion(version)) facts.osMajorVersion = version.dwMajorVersion;
    UniquePrinter printer;
    // Without a printer handle, only the name and the version are filled in; the two EMF facts
    // keep their defaults.
    if (!::OpenPrinterW(const_cast<wchar_t*>(request.printerName.c_str()), printer.Put(), nullptr)) return facts;
    std::wstring dataType;
    if (QueryJobDataType(printer.Get(), request.startJobId, dataType))
        facts.emfJob = dataType.find(L"EMF") != std::wstring::npos;
    DWORD type = 0;
    DWORD value = 0;
    DWORD needed = 0;
    // The type is checked too, since a short value of another type would also fit in the four
    // bytes.
    if (::GetPrinterDataW(printer.Get(), const_cast<wchar_t*>(L"EMFDespoolingSetting"), &type,
                          reinterpret_cast<BYTE*>(&value), sizeof value, &needed) == ERROR_SUCCESS &&
        type == REG_DWORD)
        facts.emfDespooling = value != 0;
    return facts;
}

// The library is named by the driver's files: a bare file name, taken from the running program's
// folder only, so that a name cannot point the load elsewhere.
std::unique_ptr<IProgressInterface> LoadLocal(const std::wstring& library)
{
    // "progif10.dll" passes; "..\x.dll" and "C:x.dll" are refused.
    if (library.empty() || library.find_first_of(L"\\/:") != std::wstring::npos) return nullptr;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A truncated path is reported as a length of MAX_PATH, so that case must fail too.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring full(path, length);
    // The +1 keeps the backslash: "C:\App\a.exe" gives "C:\App\" plus the library name.
    full = full.substr(0, full.rfind(L'\\') + 1) + library;
    UniqueModule module(LoadLibraryFromPath(full));
    if (!module) return nullptr;
    auto local = std::make_unique<CLocalProgressInterface>();
    // On failure the half-bound object is destroyed here, together with the module it took over.
    if (!local->Bind(std::move(module))) return nullptr;
    return local;
}

} // namespace

std::unique_ptr<IProgressInterface> NVMA_Load(const ProgressInterfaceRequest& request)
{
    TraceScope trace(L"NVMA_Load");
    trace.Print(L"lpszLibName = %s, lpszPrinterName = %s, dwJobId = 0x%08x\n", request.library.c_str(),
                request.printerName.c_str(), request.startJobId);
    // Only a name that can be a shared printer's is worth asking the spooler about.
    if (request.printerName.rfind(L"\\\\", 0) == 0) {
        const std::u16string server = RemoteInterfaceServer(GatherRemoteFacts(request));
        // Once a server is named its answer is final: a null from the remote loader is returned
        // without trying the local library.
        if (!server.empty())
            return LoadRemoteProgressInterface(std::wstring(server.begin(), server.end()), request);
    }
    return LoadLocal(request.library);
}

// Both arguments serve only the trace line, and NVMA_Load passes the null on to its caller.
std::unique_ptr<IProgressInterface> LoadRemoteProgressInterface(const std::wstring& server,
                                                                const ProgressInterfaceRequest& request)
{
    TraceScope trace(L"LoadRemoteProgressInterface");
    trace.Print(L"server = %s, service = %s : not available\n", server.c_str(), request.serviceName.c_str());
    return nullptr;
}

} // namespace vig
