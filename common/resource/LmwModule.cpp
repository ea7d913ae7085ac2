#include "resource/LmwModule.h"

#include "datfile/DriverFiles.h"
#include "trace/TraceScope.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <cwchar>
#include <vector>

namespace vig {

CLmwModule::~CLmwModule() { Unbind(); }

bool CLmwModule::Bind(const DriverIdentity& id)
{
    TraceScope trace(L"CLmwModule::Bind");
    Unbind();
    DriverFiles files;
    const bool found = id.printerName.empty() ? FindDriverFilesByDriver(id.driverName, files)
                                              : FindDriverFilesByPrinter(id.printerName, files);
    if (!found) return false;
    const std::wstring name = ReadDriverInfoKey(files, L"LMWModuleI");
    if (name.empty()) return false;
    std::wstring installPath;
    if (!GetInstallPath(id, installPath)) return false;
    const std::wstring path = installPath + name;
    trace.Print(L"LMWModuleI : %s\n", path.c_str());
    if (!FitsPathBuffer(path) || !FileExists(path)) return false;

    // The module's own dependencies come from its folder.
    m_hLibrary.Reset(LoadLibraryFromPath(path));
    if (!m_hLibrary) {
        trace.Print(L"error : LoadLibrary %u\n", static_cast<unsigned>(::GetLastError()));
        return false;
    }
    const HMODULE module = m_hLibrary.Get();
    if (!BindProc(module, "LMWInitialize", m_pfnInitialize) ||
        !BindProc(module, "LMWUnInitialize", m_pfnUnInitialize) ||
        !BindProc(module, "LMWGetLibraryPath", m_pfnGetLibraryPath) ||
        !BindProc(module, "LMWGetInformation", m_pfnGetInformation)) {
        trace.Print(L"error : LMW function missing\n");
        Unbind();
        return false;
    }

    m_szPrinterName = id.printerName;
    m_szDriverName = id.driverName.empty() ? files.driverName : id.driverName;
    m_szModelId = id.modelId;
    m_szDataFile = files.dataFile;
    m_Record.pDriverName = m_szDriverName.c_str();
    m_Record.pDataFilePath = m_szDataFile.c_str();
    m_Record.wMark = kLmwRecordMark;

    HANDLE instance = nullptr;
    trace.Print(L"Before: LMWInitialize\n");
    const DWORD result = m_pfnInitialize(kLmwKindDriver, &m_Record, &instance);
    trace.Print(L"After: LMWInitialize : %u\n", static_cast<unsigned>(result));
    if (result != kLmwSuccess || instance == nullptr) {
        Unbind();
        return false;
    }
    m_hInstance = instance;
    return true;
}

bool CLmwModule::GetLibraryPath(const wchar_t* section, const wchar_t* key, std::wstring& path) const
{
    TraceScope trace(L"CLmwModule::GetLibraryPath");
    path.clear();
    if (!IsBound() || !section || !key) return false;
    std::vector<wchar_t> buffer(kMaxPathChars, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size());
    trace.Print(L"Before: LMWGetLibraryPath\n");
    const DWORD result = m_pfnGetLibraryPath(m_hInstance, section, key, buffer.data(), &size);
    trace.Print(L"After: LMWGetLibraryPath : %u\n", static_cast<unsigned>(result));
    // The size the module writes back is not used; the length is taken from the zero-filled buffer
    // instead.
    if (result != kLmwSuccess) return false;
    // The answer counts only up to its terminator, which must lie inside the buffer.
    const std::size_t length = ::wcsnlen(buffer.data(), buffer.size());
    if (length == 0 || length == buffer.size()) return false;
    path.assign(buffer.data(), length);
    return true;
}

void CLmwModule::Unbind() noexcept
{
    if (m_hInstance && m_pfnUnInitialize) m_pfnUnInitialize(m_hInstance);
    m_hInstance = nullptr;
    m_pfnInitialize = nullptr;
    m_pfnUnInitialize = nullptr;
    m_pfnGetLibraryPath = nullptr;
    m_pfnGetInformation = nullptr;
    m_hLibrary.Reset();
    m_Record = {};
}

} // namespace vig
