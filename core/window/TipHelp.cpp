#include "window/TipHelp.h"

#include "datfile/DriverFiles.h"
#include "portable/HelpFile.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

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
    if (IsHelpFile(ToU16(helpFile)))
        return OpenHtmlHelp(owner, helpFile, kHtmlHelpContext, static_cast<DWORD_PTR>(context));
    OpenClassicHelp(owner, helpFile, HELP_CONTEXT, static_cast<ULONG_PTR>(context));
    return nullptr;
}

} // namespace vig
