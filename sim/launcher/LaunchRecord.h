#pragma once
// What the launcher stand-in was asked and what it did, for tests and for a person watching the
// registry: HKEY_CURRENT_USER\Software\NORVA\SimLauncher (see README.md for the values).

#include <windows.h>

#include <string>
#include <vector>

namespace vigsim {

inline constexpr wchar_t kLauncherKey[] = L"Software\\NORVA\\SimLauncher";

class LaunchRecord {
public:
    // Counts the call and forgets the values of the previous one.
    LaunchRecord();
    ~LaunchRecord();
    LaunchRecord(const LaunchRecord&) = delete;
    LaunchRecord& operator=(const LaunchRecord&) = delete;

    void Text(const wchar_t* name, const std::wstring& value) const;
    void Texts(const wchar_t* name, const std::vector<std::wstring>& values) const;
    void Number(const wchar_t* name, DWORD value) const;

    // "Quiet" (DWORD 1): no message box is shown.
    bool Quiet() const;
    // "ResourceModule" (DWORD 1): the status window gets the driver's resource module for the
    // user's language instead of an empty name.
    bool PassesResourceModule() const;

private:
    bool Switch(const wchar_t* name) const;

    HKEY m_key = nullptr;
};

} // namespace vigsim
