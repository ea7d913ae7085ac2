/*
 * Finds the user-interface resource module by trying two sources in order. The LMW module is asked
 * first; only if it gives no existing file does the language section of the model profile decide.
 * Each source writes the output only on success, so a failed first attempt leaves it empty for the
 * second.
 */
#include "resource/ResPath.h"

#include "datfile/DriverFiles.h"
#include "resource/LanguageSection.h"
#include "resource/LmwModule.h"
#include "resource/ModulePaths.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

namespace {

bool FromLmwModule(const DriverIdentity& id, std::wstring& out, TraceScope& trace)
{
    // Bound for this call only: the destructor closes the instance on every return, and the path
    // is already a separate string by then.
    CLmwModule lmw;
    if (!lmw.Bind(id)) return false;
    std::wstring path;
    if (!lmw.GetLibraryPath(kDriverInfoSection, L"VIG3UIRESModuleI", path)) return false;
    trace.Print(L"GetUiResourcePath : %s\n", path.c_str());
    if (!FileExists(path)) {
        trace.Print(L"error : UiResourcePath is not exist\n");
        return false;
    }
    out = std::move(path);
    return true;
}

bool FromLanguageSection(const DriverIdentity& id, std::wstring& out)
{
    std::wstring profile;
    if (!GetProfilePath(id, profile)) return false;
    std::wstring section;
    // Success with an empty section means that no language has an existing module, hence the
    // second test.
    if (!GetLanguageSection(profile, section) || section.empty()) return false;
    return JoinInstallPath(id, ReadProfileText(profile, section, L"ResDll"), out);
}

} // namespace

bool GetResPath(const DriverIdentity& id, std::wstring& out)
{
    TraceScope trace(L"GetResPath");
    out.clear();
    const bool found = FromLmwModule(id, out, trace) || FromLanguageSection(id, out);
    trace.Print(L"ResPath : %s\n", out.c_str());
    return found;
}

} // namespace vig
