// The simulated user-data library of the printer driver. It offers registry access on the driver's
// behalf; machine keys (HKEY_LOCAL_MACHINE) are served from a per-user shadow tree, so a test can tell
// a value read through this library from one read from the registry directly. Every call is counted.
// The ordinals and their meanings are listed in README.md.

#include <windows.h>

#include <array>
#include <atomic>
#include <string>

namespace {

constexpr wchar_t kShadowRoot[] = L"Software\\NORVA\\SimUsrDat\\Machine";
constexpr DWORD kVersion = 0x00010000;
constexpr std::size_t kOrdinals = 20;

std::array<std::atomic<LONG>, kOrdinals + 1> g_calls{};

void Count(std::size_t ordinal) { g_calls[ordinal].fetch_add(1); }

// The shadow of a machine key; other roots are used as they are.
HKEY MapRoot(HKEY root, const wchar_t* subKey, std::wstring& mapped)
{
    mapped = subKey ? subKey : L"";
    if (root != HKEY_LOCAL_MACHINE) return root;
    mapped = mapped.empty() ? std::wstring(kShadowRoot) : std::wstring(kShadowRoot) + L"\\" + mapped;
    return HKEY_CURRENT_USER;
}

// The shadow tree lives in the user's own hive, which has no 32/64-bit views.
REGSAM PlainAccess(REGSAM access) { return access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY); }

} // namespace

extern "C" {

DWORD WINAPI UsrDatGetVersion()
{
    Count(1);
    return kVersion;
}

LONG WINAPI UsrDatCreateKey(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result,
                            LPDWORD disposition)
{
    Count(2);
    std::wstring mapped;
    const HKEY base = MapRoot(root, subKey, mapped);
    return ::RegCreateKeyExW(base, mapped.c_str(), 0, nullptr, options, PlainAccess(access), nullptr, result,
                             disposition);
}

LONG WINAPI UsrDatDeleteKey(HKEY root, LPCWSTR subKey)
{
    Count(3);
    std::wstring mapped;
    const HKEY base = MapRoot(root, subKey, mapped);
    return ::RegDeleteKeyW(base, mapped.c_str());
}

LONG WINAPI UsrDatOpenKey(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    Count(4);
    std::wstring mapped;
    const HKEY base = MapRoot(root, subKey, mapped);
    return ::RegOpenKeyExW(base, mapped.c_str(), options, PlainAccess(access), result);
}

LONG WINAPI UsrDatEnumKey(HKEY key, DWORD index, LPWSTR name, LPDWORD chars)
{
    Count(5);
    return ::RegEnumKeyExW(key, index, name, chars, nullptr, nullptr, nullptr, nullptr);
}

LONG WINAPI UsrDatEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD chars)
{
    Count(6);
    return ::RegEnumValueW(key, index, name, chars, nullptr, nullptr, nullptr, nullptr);
}

LONG WINAPI UsrDatCloseKey(HKEY key)
{
    Count(7);
    return ::RegCloseKey(key);
}

LONG WINAPI UsrDatSetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    Count(8);
    return ::RegSetValueExW(key, name, reserved, type, data, size);
}

LONG WINAPI UsrDatDeleteValue(HKEY key, LPCWSTR name)
{
    Count(9);
    return ::RegDeleteValueW(key, name);
}

LONG WINAPI UsrDatQueryInfoKey(HKEY key, LPDWORD subKeys, LPDWORD values)
{
    Count(10);
    return ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, subKeys, nullptr, nullptr, values, nullptr, nullptr,
                              nullptr, nullptr);
}

LONG WINAPI UsrDatQueryValue(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    Count(11);
    return ::RegQueryValueExW(key, name, reserved, type, data, size);
}

LONG WINAPI UsrDatFlushKey(HKEY key)
{
    Count(12);
    return ::RegFlushKey(key);
}

// Copies the shadow root's path (under HKEY_CURRENT_USER) into `buffer`; the characters needed.
DWORD WINAPI UsrDatGetShadowRoot(LPWSTR buffer, DWORD chars)
{
    Count(13);
    const DWORD needed = static_cast<DWORD>(std::wstring(kShadowRoot).size() + 1);
    if (buffer && chars >= needed) ::lstrcpynW(buffer, kShadowRoot, static_cast<int>(chars));
    return needed;
}

// How often `ordinal` (1 to 20) was called since the library was loaded; -1 for other numbers.
LONG WINAPI UsrDatGetCallCount(DWORD ordinal)
{
    Count(14);
    return ordinal >= 1 && ordinal <= kOrdinals ? g_calls[ordinal].load() : -1;
}

void WINAPI UsrDatResetCallCounts()
{
    Count(15);
    for (auto& calls : g_calls) calls.store(0);
}

// Ordinals kept for the driver's later use: each answers "not implemented".
LONG WINAPI UsrDatReserved16() { Count(16); return ERROR_CALL_NOT_IMPLEMENTED; }
LONG WINAPI UsrDatReserved17() { Count(17); return ERROR_CALL_NOT_IMPLEMENTED; }
LONG WINAPI UsrDatReserved18() { Count(18); return ERROR_CALL_NOT_IMPLEMENTED; }
LONG WINAPI UsrDatReserved19() { Count(19); return ERROR_CALL_NOT_IMPLEMENTED; }
LONG WINAPI UsrDatReserved20() { Count(20); return ERROR_CALL_NOT_IMPLEMENTED; }

} // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
