/*
 * Writes and removes a package's values below one RegistryPlace, whose root and view go into each
 * call that opens, creates or deletes a key; each view of the registry therefore needs its own
 * call. Removal has two passes: first the values, then RemoveEmptyKeys climbs from each key and
 * stops at the first one still in use. Keys and values that are already missing are no error, so a
 * removal can be repeated, while other failures go to FailWithError.
 */
#include "RegistryValues.h"

#include "Console.h"
#include "Owned.h"
#include "SetupError.h"

#include <string>
#include <string_view>

namespace vigsim {
namespace {

enum class KeyState { Missing, Empty, InUse };

std::wstring KeyName(const RegistryPlace& place, const std::wstring& key) { return std::wstring(place.name) + L"\\" + key; }

KeyState StateOf(const RegistryPlace& place, const std::wstring& key)
{
    OwnedRegistryKey handle;
    const LONG opened = ::RegOpenKeyExW(place.root, key.c_str(), 0, KEY_QUERY_VALUE | place.view, handle.Receive());
    if (opened == ERROR_FILE_NOT_FOUND) return KeyState::Missing;
    if (opened != ERROR_SUCCESS) FailWithError(L"cannot open " + KeyName(place, key), opened);
    DWORD subKeys = 0;
    DWORD values = 0;
    // Asks for the two counts only. A set default value counts as a value too, so such a key is in
    // use.
    const LONG queried = ::RegQueryInfoKeyW(handle.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr);
    if (queried != ERROR_SUCCESS) FailWithError(L"cannot look into " + KeyName(place, key), queried);
    return subKeys == 0 && values == 0 ? KeyState::Empty : KeyState::InUse;
}

// The key and its parents while they are empty, up to and including the vendor key "Software\NORVA".
unsigned RemoveEmptyKeys(const RegistryPlace& place, std::string_view key)
{
    // The prefix has 15 characters, which makes the vendor key "Software\NORVA" 14 long.
    constexpr std::size_t kVendorKeyLength = kRegistryKeyPrefix.size() - 1; // without the last "\"
    unsigned removed = 0;
    // The length alone can end the climb because the key starts with the prefix, as
    // ParseRegistryValue demands. "Software\NORVA\A" is tried with 16 characters, its parent with
    // 14, and "Software" with 8 ends the loop.
    for (; key.size() >= kVendorKeyLength; key = ParentKey(key)) {
        const std::wstring path = Widen(std::string(key));
        const KeyState state = StateOf(place, path);
        if (state == KeyState::InUse) break;
        if (state == KeyState::Missing) continue; // never made, or gone with an earlier value
        // This call deletes a key together with its values, so the Empty state found above is what
        // keeps foreign values from being lost.
        const LONG deleted = ::RegDeleteKeyExW(place.root, path.c_str(), place.view, 0);
        // A key that vanished since the query is passed over and not counted.
        if (deleted == ERROR_SUCCESS) ++removed;
        else if (deleted != ERROR_FILE_NOT_FOUND) FailWithError(L"cannot delete " + KeyName(place, path), deleted);
    }
    return removed;
}

} // namespace

void WriteRegistryValues(const RegistryPlace& place, const std::vector<RegistryValue>& values)
{
    for (const RegistryValue& value : values) {
        const std::wstring key = Widen(value.key);
        OwnedRegistryKey handle;
        // Opens the key if it exists and otherwise creates it with any missing parents.
        const LONG created = ::RegCreateKeyExW(place.root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_SET_VALUE | place.view, nullptr, handle.Receive(), nullptr);
        if (created != ERROR_SUCCESS) FailWithError(L"cannot create " + KeyName(place, key), created);

        const std::wstring name = Widen(value.name);
        LONG set = ERROR_SUCCESS;
        if (value.type == RegistryType::Dword) {
            const DWORD number = value.number;
            set = ::RegSetValueExW(handle.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                   sizeof number);
        } else {
            const std::wstring text = Widen(value.text);
            // The size is in bytes and includes the terminating null: "AB" gives 6.
            set = ::RegSetValueExW(handle.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        }
        if (set != ERROR_SUCCESS) FailWithError(L"cannot set \"" + name + L"\" of " + KeyName(place, key), set);
    }
}

RemovedRegistry RemoveRegistryValues(const RegistryPlace& place, const std::vector<RegistryValue>& values)
{
    RemovedRegistry removed;
    for (const RegistryValue& value : values) {
        const std::wstring key = Widen(value.key);
        OwnedRegistryKey handle;
        const LONG opened = ::RegOpenKeyExW(place.root, key.c_str(), 0, KEY_SET_VALUE | place.view, handle.Receive());
        // No key means no value to delete; its parents are still visited in the second pass.
        if (opened == ERROR_FILE_NOT_FOUND) continue;
        if (opened != ERROR_SUCCESS) FailWithError(L"cannot open " + KeyName(place, key), opened);
        const LONG deleted = ::RegDeleteValueW(handle.Get(), Widen(value.name).c_str());
        if (deleted == ERROR_SUCCESS) ++removed.values;
        else if (deleted != ERROR_FILE_NOT_FOUND)
            FailWithError(L"cannot delete \"" + Widen(value.name) + L"\" of " + KeyName(place, key), deleted);
    }
    // After all values, so a key listed for several of them is judged once it holds none of them.
    for (const RegistryValue& value : values) removed.keys += RemoveEmptyKeys(place, value.key);
    return removed;
}

} // namespace vigsim
