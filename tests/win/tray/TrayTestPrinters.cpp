/*
 * Prepares the machine's printers, registry and running processes for the tray tests and reads
 * back what the programs under test left there. The fixture makes sure both reference printers
 * have a per-user key, then ends their tray programs and resets their settings before a test, and
 * after it ends them again and deletes their log-on entries. The free functions meet in shared
 * places: the launcher's registry record, the printers' keys, the spooler's printer data and the
 * log-on key. A caller takes the launcher's call count before it triggers a run, because the wait
 * compares against that number.
 */
#include "TrayTestPrinters.h"

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "TrayProcess.h"
#include "win/Handles.h"

#include <cwctype>

namespace vigtest {

namespace {

constexpr wchar_t kLocalList[] = L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget";
constexpr wchar_t kLauncherKey[] = L"Software\\NORVA\\SimLauncher";

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

BOOL CALLBACK CollectLauncherWindow(HWND window, LPARAM found)
{
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    // The limited query right is enough to read the image path. A process that cannot be opened or
    // queried is passed over, and returning TRUE keeps the enumeration going.
    const vig::UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameW(process.Get(), 0, image, &size)) return TRUE;
    const std::wstring path(image, size);
    // The name has 11 characters, so the length test keeps substr from starting before the path's
    // beginning. Case is ignored because Windows paths do not depend on it.
    if (path.size() >= 11 && SameNoCase(path.substr(path.size() - 11), L"VGRUN01.EXE") && ::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

} // namespace

void TrayTest::SetUpTestSuite()
{
    // The printers' keys come from a first start, which registers them through the driver's library.
    for (const wchar_t* printer : {kPrinter, kNetPrinter}) {
        // A printer that already has its key needs no first start, so repeated runs skip the
        // launch.
        if (!PrinterKeyPath(printer).empty()) continue;
        TrayProcess tray(TrayProgramPath(), L"/P \"" + std::wstring(printer) + L"\"");
        WaitForTrayWindow(printer);
    }
}

void TrayTest::SetUp()
{
    // Skipping here leaves the test body out, but TearDown still runs and must cope with printers
    // that were never prepared.
    if (!DriverInstalled(kDriver)) GTEST_SKIP() << "the simulated driver is not installed for this architecture";
    WriteDword(kLauncherKey, L"Quiet", 1);
    for (const wchar_t* printer : {kPrinter, kNetPrinter}) {
        EndTrayProgram(printer);
        ClearPrinterData(printer, L"VIGSetting"); // monitoring on, whatever an earlier run left
        const std::wstring key = PrinterKeyPath(printer);
        ASSERT_FALSE(key.empty()) << "no printer key for " << Narrow(printer);
        WriteDword(key, L"TrayIconEnable", 1);
        WriteDword(key, L"TrayIconSelected", 0);
    }
}

void TrayTest::TearDown()
{
    for (const wchar_t* printer : {kPrinter, kNetPrinter}) {
        EndTrayProgram(printer);
        DeleteValue(kRunKey, printer);
    }
}

DWORD LauncherCalls() { return ReadDword(kLauncherKey, L"Calls").value_or(0); }

// A run first removes the previous run's values and writes its outcome last.
std::wstring WaitForLauncherRecord(DWORD before, const wchar_t* name)
{
    // The count alone is not enough. With before at 4, Calls may already be 5 while the run is
    // still writing its values; LastOutcome appears last and so marks the record as complete.
    WaitUntil([&] { return LauncherCalls() > before && ReadString(kLauncherKey, L"LastOutcome").has_value(); });
    return ReadString(kLauncherKey, name).value_or(L"(none)");
}

void EndTrayProgram(const std::wstring& key)
{
    const HWND window = TrayWindowOf(key);
    if (!window) return;
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    // The handle is taken before the close message goes out, while the id still belongs to this
    // process. The wait ends after 20 seconds even if the program has not.
    const vig::UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, id));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (process) ::WaitForSingleObject(process.Get(), 20000);
}

std::vector<HWND> LauncherWindows(const wchar_t* desktopName)
{
    std::vector<HWND> found;
    if (!desktopName) {
        ::EnumWindows(&CollectLauncherWindow, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    const HDESK desktop = ::OpenDesktopW(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    // A desktop that cannot be opened gives an empty list, the same answer as a desktop without
    // launcher windows.
    if (!desktop) return found;
    ::EnumDesktopWindows(desktop, &CollectLauncherWindow, reinterpret_cast<LPARAM>(&found));
    ::CloseDesktop(desktop);
    return found;
}

void EndLauncherWindows(const wchar_t* desktopName)
{
    for (HWND window : LauncherWindows(desktopName)) ::PostMessageW(window, WM_CLOSE, 0, 0);
    // The windows are listed afresh on each check, because posting the message returns before a
    // window has closed.
    WaitUntil([&] { return LauncherWindows(desktopName).empty(); }, 20000);
}

std::wstring PrinterKeyPath(const std::wstring& printerName)
{
    for (const std::wstring& sub : SubKeys(kLocalList)) {
        const std::wstring path = std::wstring(kLocalList) + L"\\" + sub;
        const auto name = ReadString(path, L"Name");
        if (name && SameNoCase(*name, printerName)) return path;
    }
    return {};
}

ScopedPrinterData::ScopedPrinterData(const wchar_t* printer, const wchar_t* name, DWORD value)
    : m_printer(printer), m_name(name)
{
    // Setting printer data needs administer access, which a handle opened with default rights does
    // not have.
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    vig::UniquePrinter handle;
    if (!::OpenPrinterW(m_printer.data(), handle.Put(), &access) ||
        ::SetPrinterDataW(handle.Get(), m_name.data(), REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof value) !=
            ERROR_SUCCESS)
        ADD_FAILURE() << "cannot set printer data " << Narrow(m_name);
}

// The value goes to 0, not back to what it was before, so nested objects for the same value do not
// restore each other.
ScopedPrinterData::~ScopedPrinterData() { ClearPrinterData(m_printer, m_name); }

void ClearPrinterData(const std::wstring& printer, const std::wstring& name)
{
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    vig::UniquePrinter handle;
    std::wstring printerName = printer;
    std::wstring valueName = name;
    DWORD zero = 0;
    // Wine has no DeletePrinterDataW: the value is set to 0, which reads as "not set" for these numbers.
    if (::OpenPrinterW(printerName.data(), handle.Put(), &access))
        ::SetPrinterDataW(handle.Get(), valueName.data(), REG_DWORD, reinterpret_cast<BYTE*>(&zero), sizeof zero);
}

std::wstring WriteLogOnEntry(const std::wstring& printer, const std::wstring& port, const std::wstring& model)
{
    const std::wstring setup = ProgramDir() + L"\\vigsim-setup.exe";
    // CreateProcessW may write into its command line, so this has to be a modifiable string. The
    // program's own path is repeated as the first argument.
    std::wstring commandLine = L"\"" + setup + L"\" runentry \"" + printer + L"\" \"" + port + L"\" \"" + model +
                               L"\" \"" + TrayProgramPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(setup.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "cannot start vigsim-setup";
        return {};
    }
    const vig::UniqueHandle process(info.hProcess);
    const vig::UniqueHandle thread(info.hThread);
    ::WaitForSingleObject(process.Get(), kStartMs);
    // Starting at 1 keeps a failed query from passing as success. A set-up program still running
    // after the wait reports STILL_ACTIVE, which fails the check too.
    DWORD code = 1;
    ::GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, 0u) << "vigsim-setup runentry";
    return ReadString(kRunKey, printer.c_str()).value_or(L"");
}

std::wstring ParameterFileOf(const std::wstring& runData)
{
    const std::size_t option = runData.find(L"/FU \"");
    if (option == std::wstring::npos) return {};
    // The marker is 5 characters long, so the file name starts at option + 5. For /FU "C:\a.prm"
    // at position 0 the closing quote is at 13, and 13 - 0 - 5 gives the 8 characters of the name.
    // Without a closing quote the rest of the string is taken.
    const std::size_t end = runData.find(L'"', option + 5);
    return runData.substr(option + 5, end == std::wstring::npos ? end : end - option - 5);
}

} // namespace vigtest
