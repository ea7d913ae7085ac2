/*
 * Searches the machine's registry for the support button's destination and tells which kind it is.
 * FindSupportTarget tries two keys in turn, each with its own test for a usable value. FindValue
 * does the searching, view by view and sub-key by sub-key, and stops at the first value that
 * passes. When neither key yields one, the kind stays none and the target empty.
 */
#include "window/SupportTarget.h"

#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"
#include "win/ShellOpen.h"

#include <functional>

namespace vig {

namespace {

// The sub-key looked at first.
constexpr wchar_t kPreferredSubKey[] = L"A";
// 0 adds no view flag, so the first pass uses the process's own view; in a 32-bit process both
// passes read the same view.
constexpr REGSAM kViews[] = {0, KEY_WOW64_32KEY};

using Accept = std::function<bool(const std::wstring&)>;

std::wstring ValueOfSubKey(const std::wstring& key, const std::wstring& subKey, const wchar_t* value, REGSAM view)
{
    RegistryKey sub(HKEY_LOCAL_MACHINE, key + L"\\" + subKey, KEY_READ | view);
    // A sub-key that cannot be opened gives an empty string, which then goes through the caller's
    // test like a value that was read.
    return sub.Open() ? sub.ReadString(value, L"") : std::wstring();
}

// The first accepted value of the key's sub-keys: the preferred one, then the others.
std::wstring FindValue(const std::wstring& key, const wchar_t* value, const Accept& accept)
{
    for (REGSAM view : kViews) {
        RegistryKey parent(HKEY_LOCAL_MACHINE, key, KEY_READ | view);
        // A key absent from one view does not end the search; the other view is still tried.
        if (!parent.Open()) continue;
        std::wstring found = ValueOfSubKey(key, kPreferredSubKey, value, view);
        if (accept(found)) return found;
        for (DWORD index = 0;; ++index) {
            const std::wstring subKey = parent.EnumSubKey(index);
            if (subKey.empty()) break;
            if (subKey == kPreferredSubKey) continue;
            found = ValueOfSubKey(key, subKey, value, view);
            if (accept(found)) return found;
        }
    }
    return {};
}

} // namespace

SupportTarget FindSupportTarget(const std::wstring& driverName)
{
    TraceScope trace(L"FindSupportTarget");
    SupportTarget support;
    if (driverName.empty()) return support;
    const std::wstring base = L"software\\NORVA\\" + driverName;
    support.target = FindValue(base + L" PSolver", L"KeyFile", IsExistingFile);
    if (!support.target.empty()) {
        support.kind = kSupportKeyFile;
    } else {
        support.target = FindValue(base + L" TS_URL", L"TSupportURL", IsWebAddress);
        if (!support.target.empty()) support.kind = kSupportUrl;
    }
    trace.Print(L"Support kind : %d, target : %s\n", support.kind, support.target.c_str());
    return support;
}

} // namespace vig
