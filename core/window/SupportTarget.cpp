#include "window/SupportTarget.h"

#include "registry/PreferredSubKeyValue.h"
#include "trace/TraceScope.h"
#include "win/ShellOpen.h"

namespace vig {

SupportTarget FindSupportTarget(const std::wstring& driverName)
{
    TraceScope trace(L"FindSupportTarget");
    SupportTarget support;
    if (driverName.empty()) return support;
    const std::wstring base = L"software\\NORVA\\" + driverName;
    support.target = FindPreferredSubKeyValue(base + L" PSolver", L"KeyFile", IsExistingFile);
    if (!support.target.empty()) {
        support.kind = kSupportKeyFile;
    } else {
        support.target = FindPreferredSubKeyValue(SupportUrlKeyPath(driverName), L"TSupportURL", IsWebAddress);
        if (!support.target.empty()) support.kind = kSupportUrl;
    }
    trace.Print(L"Support kind : %d, target : %s\n", support.kind, support.target.c_str());
    return support;
}

} // namespace vig
