#pragma once
// The identity, model profile, utility library and resource module the status tests run with.

#include "ReferencePrinter.h"
#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace statustest {

using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kPort;
using vigtest::kPrinter;
inline constexpr wchar_t kRecordKey[] = L"Software\\NORVA\\VIGStatusTest";

// Utility libraries: all five exports; only "UtIsSupportTypeW"; all but it.
inline constexpr wchar_t kUtilityFull[] = L"VIGSTUTIL.DLL";
inline constexpr wchar_t kUtilityQuestionOnly[] = L"VIGSTUTILQ.DLL";
inline constexpr wchar_t kUtilityNoQuestion[] = L"VIGSTUTILN.DLL";

struct ProfileOptions {
    const wchar_t* utility = kUtilityFull; // a file of the test folder, or one that does not exist
    int inkColorNum = -1;                  // -1: key left out
    int setupUtility = 0;
    bool languageSection = true;
    // "TSS000=..;TSS001=..;" of the language section, as raw lines.
    std::string troubleKeys = "TSS000=0\r\nTSS001=1\r\nTSS002=1\r\n";
};

// The test folder (under the temporary folder, on drive C:) with the test libraries copied in.
const std::wstring& TestFolder();
// Writes the model profile and sets the process identity with it and the test resource module.
// Returns the profile's path.
std::wstring UseProfile(const ProfileOptions& options);

// The simulated communication library finds no printer: every channel query fails at once.
void UseUnreachablePrinter();

// Makes the test resource module current for the life of the object.
class CurrentTestResources {
public:
    CurrentTestResources();
    ~CurrentTestResources();
    CurrentTestResources(const CurrentTestResources&) = delete;
    CurrentTestResources& operator=(const CurrentTestResources&) = delete;
    HMODULE Module() const { return m_module.Get(); }

private:
    vig::UniqueModule m_module;
    HMODULE m_previous = nullptr;
};

} // namespace statustest
