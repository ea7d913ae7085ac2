/*
 * Copies a model's defaults from its profile into an existing printer key. The three enable values
 * are overwritten on each run, while the "Notify" sub-key is filled item by item and keeps what it
 * already holds.
 */
#include "registry/RegDefaults.h"

#include "registry/NotifyDefaults.h"
#include "registry/NotifyValues.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <vector>

namespace vig {

namespace {

constexpr DWORD kSectionChars = 32767;

bool FillNotify(RegistryKey& printerKey, const std::wstring& profilePath, const std::wstring& modelId,
                TraceScope& trace)
{
    RegistryKey notify(HKEY_CURRENT_USER, printerKey.SubKey() + L"\\" + kNotifyKeyName, KEY_ALL_ACCESS);
    if (!notify.Open(true)) return false;
    // The function returns an unsigned number; the cast makes anything from 0x80000000 up
    // negative, so the test below refuses it. "Notify" has been created by then and stays even
    // when this fails.
    const int itemCount =
        static_cast<int>(::GetPrivateProfileIntW(modelId.c_str(), L"ITEMNUM", 0, profilePath.c_str()));
    trace.Print(L"ITEMNUM : %d\n", itemCount);
    if (itemCount <= 0) return false;

    std::vector<wchar_t> section(kSectionChars, L'\0');
    const DWORD length = ::GetPrivateProfileSectionW(modelId.c_str(), section.data(), kSectionChars,
                                                     profilePath.c_str());
    // A section that does not fit is reported as filling the buffer but for its two terminators.
    if (length >= kSectionChars - 2) return false;
    // The view spans the null characters that separate the section's lines, so its length must
    // come from the call and not from a search for a terminator.
    const auto items = ParseNotifyDefaults(
        std::u16string_view(reinterpret_cast<const char16_t*>(section.data()), length),
        static_cast<std::size_t>(itemCount));
    for (const NotifyDefault& item : items) {
        const std::wstring name = ToWide(item.name);
        // A sub-key created just now has no values to preserve, so the lookup is skipped for it.
        if (!notify.WasCreated() && notify.HasValue(name.c_str())) continue;
        if (!notify.WriteNumber(name.c_str(), item.value)) return false;
    }
    return true;
}

} // namespace

int SetRegDefaultValue(const std::wstring& profilePath, const std::wstring& modelId,
                       const std::wstring& printerKeyPath)
{
    TraceScope trace(L"SetRegDefaultValue");
    trace.Print(L"ProfileName : %s, ModelID : %s, Key : %s\n", profilePath.c_str(), modelId.c_str(),
                printerKeyPath.c_str());
    RegistryKey key(HKEY_CURRENT_USER, printerKeyPath, KEY_ALL_ACCESS);
    // An empty path would open HKEY_CURRENT_USER itself, and the values would land in the root.
    if (printerKeyPath.empty() || !key.Open()) return kRegDefaultsKeyNotOpened;
    for (const wchar_t* name : {kSoundNotifyEnableValue, L"TrayIconEnable", L"TrayIconSelected"})
        key.WriteNumber(name, ::GetPrivateProfileIntW(modelId.c_str(), name, 0, profilePath.c_str()));
    const int result = FillNotify(key, profilePath, modelId, trace) ? kRegDefaultsDone : kRegDefaultsNotifyFailed;
    trace.Print(L"Result : %d\n", result);
    return result;
}

} // namespace vig
