#pragma once
// The registry tests' own printer driver, installed into the prefix's spooler for this process's
// architecture, with two printers, an install script, a model profile, the user-data library and a
// stand-in for the status-monitor library.

#include <windows.h>

#include <string>

namespace vigtest {

inline constexpr wchar_t kRegTestDriver[] = L"VIG Registry Test Driver";
inline constexpr wchar_t kRegTestModel[] = L"RT-100";
inline constexpr wchar_t kRegTestPrinter[] = L"VIG Registry Test Printer";
inline constexpr wchar_t kRegTestPrinter2[] = L"VIG Registry Test Printer 2";
inline constexpr wchar_t kRegTestPort[] = L"LPT1:";
// Where the status-monitor stand-in records its calls.
inline constexpr wchar_t kPrnDllRecordKey[] = L"Software\\NORVA\\VIGRegTest\\PrnDll";

struct RegTestInstall {
    bool ok = false;
    std::wstring error;
    std::wstring binDir;      // the built programs and libraries
    std::wstring driverDir;   // the spooler's folder of the driver's files
    std::wstring installDir;  // the driver's "InstallPath", holding the status-monitor stand-in
    std::wstring profilePath; // the model profile (outside the install folder)
};

// Installs everything once per process; later calls return the same result.
const RegTestInstall& InstallRegTestDriver();
// Rewrites the model section of the profile with these lines (each "key=value").
void WriteRegTestProfile(const std::wstring& modelLines);
// The model section's lines the tests start from.
std::wstring DefaultRegTestProfileLines();

bool AddRegTestPrinter(const std::wstring& name);
bool DeleteRegTestPrinter(const std::wstring& name);

} // namespace vigtest
