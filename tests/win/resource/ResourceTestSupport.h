#pragma once
// Shared pieces of the resource tests: the simulated modules beside the test program, and the tests'
// own driver with the changes each case makes to it.

#include "TestFiles.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vigtest {

// A simulated module beside the test program, where the build puts them.
std::wstring SimModule(const wchar_t* fileName);

// The resource tests' driver, which the test fixture installs from packages/restest for both
// architectures. The driver directory holds its data file RTDATA.DAT, install script RTSETUP.INS and
// the user-interface module RTUIRES.DLL (a copy of PXRES407.DLL) that the data file names. Its install
// folder, the sub-folder RTEST, holds the profile RTPROF.INI, the LMW module RTLMW.DLL (the simulated
// one), RTNOLMW.DLL (a module without the LMW functions) and RTRES409.DLL (a copy of PXRES409.DLL),
// the profile's English "ResDll"; the German one, RTRES407.DLL, is absent. The profile's model section
// names RTPRN.DLL and RTBMP.DLL (absent too) and "NVWVER" 9.8.7.
struct ResTestDriver {
    static constexpr wchar_t kName[] = L"VIG Resource Test Driver";
    static constexpr wchar_t kModel[] = L"RT-1";

    // Whether the fixture installed it for this architecture.
    static bool Installed();
    // A file of the driver directory, and one of the install folder.
    static std::wstring File(const wchar_t* name);
    static std::wstring InstallFile(const wchar_t* name);
};

// What one case changes in the installed driver; the defaults change nothing.
struct PackageOptions {
    bool lmwKey = true;        // "LMWModuleI" in the data file
    bool lmwFile = true;       // RTLMW.DLL present
    bool lmwExports = true;    // false: "LMWModuleI" names RTNOLMW.DLL
    bool lmwRefuses = false;   // the simulated module's "SimLMWRefuse" in the data file
    bool uiModule = true;      // RTUIRES.DLL present
    bool installPath = true;   // "InstallPath" in the install script
    bool englishModule = true; // RTRES409.DLL present
    bool languageTable = true; // the profile's "Language" section
    // The profile's model section ("key=value" lines, each ending in "\n") instead of the installed one.
    std::optional<std::wstring> modelKeys;
};

// The test driver changed as the options say, for the life of the object; the installed files come
// back afterwards.
class DriverChange {
public:
    explicit DriverChange(const PackageOptions& options);

private:
    RestoredFile m_data;
    RestoredFile m_script;
    RestoredFile m_profile;
    std::vector<std::unique_ptr<MovedAside>> m_missing;
};

} // namespace vigtest
