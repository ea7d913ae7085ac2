#include "DesktopView.h"

namespace vigsim {

namespace {

// Controls of the status window's dialog template.
constexpr int kStatusTitle = 384;
constexpr int kDocumentName = 300;
constexpr int kCartridgeInfoButton = 30600; // shown in the detail layout only
// The tray program's hidden main window.
constexpr wchar_t kTrayProgramClass[] = L"TrayIconWClass";

struct Search {
    const std::wstring* printer;
    DesktopView view;
};

std::wstring Text(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

bool Shown(HWND dialog, int id)
{
    const HWND item = ::GetDlgItem(dialog, id);
    return item != nullptr && ::IsWindowVisible(item);
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// A status window, of any printer: the dialog with the status title and the document name.
bool IsStatusWindow(HWND window)
{
    return ::GetDlgItem(window, kStatusTitle) != nullptr && ::GetDlgItem(window, kDocumentName) != nullptr;
}

// The status window's caption names its printer: "... : printer", or "printer - port" while it
// prints (then with "(n%) " in front while minimized).
bool NamesPrinter(HWND window, const std::wstring& printer)
{
    const std::wstring caption = Text(window);
    const std::wstring end = L" : " + printer;
    return (caption.size() >= end.size() && caption.compare(caption.size() - end.size(), end.size(), end) == 0) ||
           caption.find(printer + L" - ") != std::wstring::npos;
}

StatusWindowView LookAtStatusWindow(HWND window)
{
    StatusWindowView view;
    if (!::IsWindowVisible(window)) {
        view.layout = L"hidden";
        return view;
    }
    if (Shown(window, kDocumentName) && !Shown(window, kStatusTitle)) {
        view.layout = L"progress";
        view.document = ItemText(window, kDocumentName);
        return view;
    }
    view.layout = Shown(window, kCartridgeInfoButton) ? L"detail" : L"popup";
    view.status = ItemText(window, kStatusTitle);
    return view;
}

BOOL CALLBACK Collect(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    const std::wstring name = ClassName(window);
    if (name == kTrayProgramClass) ++search->view.trayPrograms;
    if (name != L"#32770") return TRUE;
    if (IsStatusWindow(window)) {
        // Another printer's status window is neither the one watched nor an alert.
        if (!NamesPrinter(window, *search->printer)) return TRUE;
        // A second status window for the printer only lives for a moment (it hands its request to
        // the first and closes): the visible one is what a person sees.
        const StatusWindowView view = LookAtStatusWindow(window);
        if (search->view.window.layout == L"none" || search->view.window.layout == L"hidden") search->view.window = view;
    } else if (::IsWindowVisible(window)) {
        search->view.alerts[window] = Text(window);
    }
    return TRUE;
}

} // namespace

DesktopView LookAtDesktop(const std::wstring& printer)
{
    Search search{&printer, {}};
    ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    return search.view;
}

} // namespace vigsim
