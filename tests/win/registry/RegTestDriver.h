#pragma once
// The registry tests' own printer driver, which the test fixture installs from packages/regtest for
// both architectures: two printers, an install script, a model profile, the user-data library, and
// in its install folder a stand-in for the status-monitor library and a library without its export.

#include <string>

namespace vigtest {

inline constexpr wchar_t kRegTestDriver[] = L"VIG Registry Test Driver";
inline constexpr wchar_t kRegTestModel[] = L"RT-100";
inline constexpr wchar_t kRegTestPrinter[] = L"VIG Registry Test Printer";
inline constexpr wchar_t kRegTestPrinter2[] = L"VIG Registry Test Printer 2";
inline constexpr wchar_t kRegTestPort[] = L"REGTEST01";
// Where the status-monitor stand-in records its calls.
inline constexpr wchar_t kPrnDllRecordKey[] = L"Software\\NORVA\\VIGRegTest\\PrnDll";

struct RegTestInstall {
    bool ok = false;
    std::wstring error;
    std::wstring driverDir;   // the spooler's folder of the driver's files
    std::wstring installDir;  // the driver's "InstallPath", holding the status-monitor stand-in
    std::wstring profilePath; // the model profile (outside the install folder)
};

// Where this architecture's part of the package is; `ok` when the fixture installed it.
const RegTestInstall& FindRegTestDriver();
// Rewrites the model section of the profile with these lines (each "key=value"); a RestoredFile of
// the profile puts the installed one back.
void WriteRegTestProfile(const std::wstring& modelLines);

// Printers of the test driver that a test adds and deletes itself, besides the package's two.
bool AddRegTestPrinter(const std::wstring& name);
bool DeleteRegTestPrinter(const std::wstring& name);

} // namespace vigtest
