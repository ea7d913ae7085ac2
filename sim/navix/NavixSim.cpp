// PXNAVX.DLL: the driver's URL-lookup library, simulated. NX_GetURLW answers a category from the
// small table below with
//   TABLE ADDRESS + "?model=" + MODEL NAME [+ "&" + ADDITIONAL TEXT]
// in a buffer of its own that NX_freeW releases (the build without NX_freeW, PXNAVXNF.DLL, hands out
// GlobalAlloc memory, which the caller is to free with GlobalFree). Every call is recorded under
//   HKEY_CURRENT_USER\Software\NORVA\SimNavix
// "LastCategory" (DWORD), "LastModel", "LastAdditional" ("(null)" for none), "Calls", "Frees"
// (DWORDs). A DWORD "ReportedLength" there, while it is set, is answered in place of the real length
// (a library that misreports its length); the text and its terminator stay as they are.

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kKey[] = L"Software\\NORVA\\SimNavix";

struct Entry {
    DWORD category;
    const wchar_t* address;
};

// The categories the driver asks for (support, ordering, smart ordering, its promotion) and one
// other; a category not listed answers 0 (no address).
constexpr Entry kTable[] = {
    {6, L"https://navix.example.test/support"}, {2, L"https://navix.example.test/buy"},
    {7, L"https://navix.example.test/smart"},   {11, L"https://navix.example.test/smart-intro"},
    {20, L"https://navix.example.test/manual"},
};

void WriteText(const wchar_t* name, const wchar_t* text)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_SZ, text,
                      static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

DWORD ReadNumber(const wchar_t* name, DWORD fallback)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return fallback;
    return value;
}

void Count(const wchar_t* name)
{
    const DWORD count = ReadNumber(name, 0) + 1;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_DWORD, &count, sizeof count);
}

wchar_t* Allocate(std::size_t chars)
{
#if defined(VIG_NAVIX_NO_FREE)
    return static_cast<wchar_t*>(::GlobalAlloc(GMEM_FIXED, chars * sizeof(wchar_t)));
#else
    return static_cast<wchar_t*>(::HeapAlloc(::GetProcessHeap(), 0, chars * sizeof(wchar_t)));
#endif
}

} // namespace

extern "C" int WINAPI NX_GetURLW(DWORD category, LPCWSTR modelName, LPCWSTR additional, LPWSTR* url)
{
    Count(L"Calls");
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LastCategory", REG_DWORD, &category, sizeof category);
    WriteText(L"LastModel", modelName ? modelName : L"(null)");
    WriteText(L"LastAdditional", additional ? additional : L"(null)");
    if (!url) return 0;
    *url = nullptr;
    const wchar_t* address = nullptr;
    for (const Entry& entry : kTable)
        if (entry.category == category) address = entry.address;
    if (!address) return 0;
    std::wstring text = std::wstring(address) + L"?model=" + (modelName ? modelName : L"");
    if (additional && *additional) text += std::wstring(L"&") + additional;
    wchar_t* buffer = Allocate(text.size() + 1);
    if (!buffer) return 0;
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    *url = buffer;
    return static_cast<int>(ReadNumber(L"ReportedLength", static_cast<DWORD>(text.size())));
}

#if !defined(VIG_NAVIX_NO_FREE)
extern "C" void WINAPI NX_freeW(LPWSTR url)
{
    Count(L"Frees");
    if (url) ::HeapFree(::GetProcessHeap(), 0, url);
}
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
