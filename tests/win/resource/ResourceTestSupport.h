#pragma once
// Shared pieces of the resource tests: the simulated modules beside the test program, a registry
// value that is put back afterwards, and a throwaway driver registered with the spooler.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vigtest {

// A simulated module beside the test program.
std::wstring SimModule(const wchar_t* fileName);
void CopyFileTo(const std::wstring& from, const std::wstring& to);

// Sets a registry value for the life of the object and restores what was there before (deleting
// the value, and keys it had to create, when there was nothing).
class ScopedRegValue {
public:
    ScopedRegValue(HKEY root, std::wstring subKey, std::wstring name);
    ~ScopedRegValue();
    ScopedRegValue(const ScopedRegValue&) = delete;
    ScopedRegValue& operator=(const ScopedRegValue&) = delete;
    void SetText(const std::wstring& text);
    void SetNumber(DWORD number);
    void Delete();

private:
    void Write(DWORD type, const void* data, DWORD bytes);
    HKEY m_root;
    std::wstring m_subKey;
    std::wstring m_name;
    std::wstring m_firstMissingKey; // the outermost key this object created, if any
    bool m_hadValue = false;
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
};

// A driver registered with the spooler under a name of its own, whose files live in the spooler's
// driver directory under names beginning with "RT"; removed again on destruction.
class TestDriver {
public:
    static constexpr wchar_t kName[] = L"VIG Resource Test Driver";
    static constexpr wchar_t kModel[] = L"RT-1";

    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    bool Registered() const { return m_registered; }
    const std::wstring& Dir() const { return m_dir; }
    std::wstring File(const wchar_t* name) const { return m_dir + L"\\" + name; }
    // Files of the driver directory; each written or copied file is deleted again at the end.
    void Write(const wchar_t* name, const std::string& text);
    void Copy(const std::wstring& from, const wchar_t* name);
    void Remove(const wchar_t* name) const;

private:
    std::wstring m_dir;
    bool m_registered = false;
    std::vector<std::wstring> m_files;
};

// The files of the test driver's package. The install script sets "InstallPath" to the driver
// directory (unless told not to), the model ID, "Profile" = RTPROF.INI and the keys listed; the data
// file names the LMW module RTLMW.DLL (a copy of the simulated one) and the UI module RTUIRES.DLL
// (a copy of PXRES407.DLL); the profile's ENU and DEU sections name RTRES409.DLL (a copy of
// PXRES409.DLL) and RTRES407.DLL (absent).
struct PackageOptions {
    bool lmwKey = true;         // "LMWModuleI" in the data file
    bool lmwFile = true;        // RTLMW.DLL present
    bool lmwExports = true;     // false: RTLMW.DLL is a module without the four functions
    bool lmwRefuses = false;    // the simulated module's "SimLMWRefuse"
    bool uiModule = true;       // RTUIRES.DLL present
    bool installPath = true;    // "InstallPath" in the install script
    bool englishModule = true;  // RTRES409.DLL present
    std::string languageTable = "ENU = 09, 01\r\nDEU = 07, 01\r\n"; // empty: no "Language" section
    std::string modelKeys = "PrnDll = RTPRN.DLL\r\nBmpDll = RTBMP.DLL\r\nNVWVER = 9.8.7\r\n";
    std::string scriptEntries;  // further "REGENTER" lines for alias DRV
};

void WritePackage(TestDriver& driver, const PackageOptions& options);

} // namespace vigtest
