#include "CUtyCall.h"

#include "datfile/DriverPaths.h"
#include "portable/Text.h"
#include "portable/TrayCommandText.h"
#include "trace/TrayLog.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <cwchar>

namespace vig {

namespace {

using UtilityFunction = int(WINAPI*)(LPWSTR printer, LPWSTR, LPWSTR, LPWSTR);

// An entry with called set to false is known but not run, so its trace texts can be null. An entry
// switched to true needs both texts, because UtyCallMain hands them to the log.
struct UtilityEntry {
    int code;
    const char* exportName;
    bool called;
    const wchar_t* enterText;
    const wchar_t* exitText;
};

// The codes of the menu command " /U<code>"; only four are called from the menu.
constexpr UtilityEntry kUtilities[] = {
    {1, "UtPrintNozzleTestPatternW", true, L"Enter pfPrintNozzleW", L"Exit pfPrintNozzleW"},
    {2, "UtCleanHeadW", true, L"Enter pfCleaningW", L"Exit pfCleaningW"},
    {3, "UtAlignGapW", true, L"Enter pfAlignGapW", L"Exit pfAlignGapW"},
    {4, "WndInkReplacementW", false, nullptr, nullptr},
    {5, "UtInkReplacementW", false, nullptr, nullptr},
    {6, "UtSetupW", false, nullptr, nullptr},
    {7, "UtAbsInkRepW", false, nullptr, nullptr},
    {8, "UtSetupfromVigW", false, nullptr, nullptr},
    {9, "UtAlignCutterW", false, nullptr, nullptr},
    {10, "UtCleanCutterW", false, nullptr, nullptr},
    {11, "UtAutoCleanHeadW", true, L"Enter pfAutoCleanHeadW", L"Exit pfAutoCleanHeadW"},
    {12, "UtSetupAutoCleanHeadW", false, nullptr, nullptr},
    {13, "WndMaintenanceTankReplacementW", false, nullptr, nullptr},
};

const UtilityEntry* FindUtility(int code)
{
    for (const UtilityEntry& entry : kUtilities)
        if (entry.code == code) return &entry;
    return nullptr;
}

bool CopyToBuffer(const std::wstring& text, wchar_t (&buffer)[MAX_PATH])
{
    // The copy moves size() + 1 characters, the terminator included. A text that does not fit
    // leaves the buffer as it was.
    if (!FitsPathBuffer(text)) return false;
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

bool CUtyCall::IsUtyCallMenu(const std::wstring& driverName, const std::wstring& printerName,
                             const std::wstring& modelId, const std::wstring& menuCommand)
{
    if (driverName.empty() || modelId.empty() || menuCommand.empty()) return false;
    std::wstring datName;
    if (!GetDriverRegString(L"Profile", {driverName, modelId, printerName}, datName)) return false;
    TrayLogPair(L"CUtyCall::IsUtyCallMenu : csDatName", datName.c_str());
    wchar_t utility[MAX_PATH] = {};
    ::GetPrivateProfileStringW(modelId.c_str(), L"UTILITY", L"", utility, MAX_PATH, datName.c_str());
    // A missing "UTILITY" value has to end here, as it would otherwise go into the search below as
    // an empty text.
    if (utility[0] == L'\0') return false;
    return FindNoCase(ToU16(menuCommand), ToU16(utility)) != std::u16string::npos;
}

void CUtyCall::StartUtyCall(const std::wstring& printerName, const std::wstring& menuCommand)
{
    const std::wstring name = ToWide(UtilityCallSemaphoreName(ToU16(printerName)));
    TrayLogPair(L"Semaphore name", name.c_str());
    if (!m_hSemaphore) {
        m_hSemaphore.Reset(::CreateSemaphoreW(nullptr, 1, 1, name.c_str()));
        if (!m_hSemaphore) return;
    }
    if (::WaitForSingleObject(m_hSemaphore.Get(), 0) != WAIT_OBJECT_0) return; // a call for this printer runs
    std::u16string libraryPath;
    int code = 0;
    if (!CopyToBuffer(printerName, m_szPrinterName) || !ParseUtilityCommand(ToU16(menuCommand), libraryPath, code) ||
        !CopyToBuffer(ToWide(libraryPath), m_szLibraryPath)) {
        ::ReleaseSemaphore(m_hSemaphore.Get(), 1, nullptr);
        return;
    }
    m_nFunction = code;
    // The previous worker has given the semaphore back, so it has ended or is about to.
    m_Worker.Join();
    if (!m_Worker.Start([this] { UtyCallMain(); })) ::ReleaseSemaphore(m_hSemaphore.Get(), 1, nullptr);
}

void CUtyCall::UtyCallMain()
{
    TrayLog(L"CUtyCall::UtyCallMain");
    {
        // The library's path comes from the driver's description: only a full path is loaded, never a
        // name that a search or the current folder would complete.
        const UniqueModule library(LoadLibraryFromPath(m_szLibraryPath));
        if (!library) {
            TrayLog(L"Error LoadLibrary");
        } else if (const UtilityEntry* entry = FindUtility(m_nFunction); entry && entry->called) {
            if (const auto function = ProcAddress<UtilityFunction>(library.Get(), entry->exportName)) {
                TrayLog(entry->enterText);
                function(m_szPrinterName, m_szEmpty1, m_szEmpty2, m_szEmpty3);
                TrayLog(entry->exitText);
            }
        } else {
            TrayLog(L"default");
        }
    }
    ::ReleaseSemaphore(m_hSemaphore.Get(), 1, nullptr);
    TrayLog(L"Exit CUtyCall::UtyCallMain");
}

bool CUtyCall::CheckUtyCall() const
{
    TrayLog(L"CUtyCall::CheckUtyCall");
    if (!m_hSemaphore) return false;
    // The zero timeout turns the wait into a test: a timeout means that a running call holds the
    // count. A count obtained here must go back, or the test itself would look like a running
    // call.
    if (::WaitForSingleObject(m_hSemaphore.Get(), 0) == WAIT_TIMEOUT) {
        TrayLog(L"Utility executing");
        return true;
    }
    ::ReleaseSemaphore(m_hSemaphore.Get(), 1, nullptr);
    TrayLog(L"Utility not executing");
    return false;
}

void CUtyCall::WaitUtyCall() const
{
    if (!m_hSemaphore) return;
    ::WaitForSingleObject(m_hSemaphore.Get(), INFINITE);
    ::ReleaseSemaphore(m_hSemaphore.Get(), 1, nullptr);
}

} // namespace vig
