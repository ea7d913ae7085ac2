#include "window/TipHelp.h"

#include "datfile/DriverFiles.h"
#include "portable/HelpFile.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

namespace vig {

namespace {

constexpr wchar_t kHtmlHelpClassKey[] = L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr wchar_t kHtmlHelpModule[] = L"hhctrl.ocx";
constexpr UINT kHtmlHelpContext = 0x000F; // HH_HELP_CONTEXT

using HtmlHelpCall = HWND(WINAPI*)(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);

WinHelpCall g_winHelp = nullptr;

// HTML help, loaded on first use and kept for the process: its windows may outlive the status window.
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

std::wstring FindTipHelpFile(const std::wstring& printerName)
{
    TraceScope trace(L"FindTipHelpFile");
    DriverFiles files;
    if (!FindDriverFilesByPrinter(printerName, files)) return {};
    std::wstring help = ResolveDriverFile(files, ReadDriverInfoKey(files, L"VifHelpFile"));
    if (help.empty()) help = files.helpFile;
    trace.Print(L"HelpFile : %s\n", help.c_str());
    return help;
}

HWND OpenHelpTopic(HWND owner, const std::wstring& helpFile, std::int32_t context)
{
    TraceScope trace(L"OpenHelpTopic");
    trace.Print(L"HelpFile : %s, Context : %d\n", helpFile.c_str(), context);
    if (helpFile.empty() || context < 0) return nullptr;
    if (IsHelpFile(ToU16(helpFile))) {
        const HtmlHelpCall htmlHelp = HtmlHelpFunction();
        return htmlHelp ? htmlHelp(owner, helpFile.c_str(), kHtmlHelpContext, static_cast<DWORD_PTR>(context))
                        : nullptr;
    }
    const WinHelpCall winHelp = g_winHelp ? g_winHelp : &::WinHelpW;
    winHelp(owner, helpFile.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context));
    return nullptr;
}

void SetWinHelpCallForTest(WinHelpCall call) { g_winHelp = call; }

} // namespace vig
