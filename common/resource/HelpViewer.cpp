#include "resource/HelpViewer.h"

#include "registry/RegistryKey.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"

namespace vig {

namespace {

constexpr wchar_t kHtmlHelpClassKey[] = L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr wchar_t kHtmlHelpModule[] = L"hhctrl.ocx";

HtmlHelpCall g_htmlHelp = nullptr;
WinHelpCall g_winHelp = nullptr;

// HTML help, loaded on first use and kept for the process: its windows may outlive the window that
// opened them.
HtmlHelpCall HtmlHelpFunction()
{
    static const UniqueModule module = [] {
        RegistryKey key(HKEY_CLASSES_ROOT, kHtmlHelpClassKey, KEY_READ);
        const std::wstring path = key.Open() ? key.ReadString(nullptr, L"") : std::wstring();
        UniqueModule loaded(LoadLibraryFromPath(path));
        if (!loaded) loaded.Reset(LoadSystemLibrary(kHtmlHelpModule));
        return loaded;
    }();
    return ProcAddress<HtmlHelpCall>(module.Get(), "HtmlHelpW");
}

} // namespace

HWND OpenHtmlHelp(HWND owner, const std::wstring& file, UINT command, DWORD_PTR data)
{
    const HtmlHelpCall htmlHelp = g_htmlHelp ? g_htmlHelp : HtmlHelpFunction();
    return htmlHelp ? htmlHelp(owner, file.c_str(), command, data) : nullptr;
}

BOOL OpenClassicHelp(HWND owner, const std::wstring& file, UINT command, ULONG_PTR data)
{
    const WinHelpCall winHelp = g_winHelp ? g_winHelp : &::WinHelpW;
    return winHelp(owner, file.c_str(), command, data);
}

void SetHtmlHelpCallForTest(HtmlHelpCall call) { g_htmlHelp = call; }

void SetWinHelpCallForTest(WinHelpCall call) { g_winHelp = call; }

} // namespace vig
