#pragma once
// The status monitor's windows on the desktop as a person sees them: the tray programs, the
// printer's status window (its layout, status title and document) and every other dialog that is up
// (the alerts).

#include <windows.h>

#include <map>
#include <string>

namespace vigsim {

struct StatusWindowView {
    // "none" (no status window), "hidden" (following jobs out of sight), "progress", "popup" or
    // "detail".
    std::wstring layout = L"none";
    std::wstring status;   // the status title, when the layout shows it
    std::wstring document; // the printing document, in the progress layout
    bool operator==(const StatusWindowView&) const = default;
};

struct DesktopView {
    // Tray programs running (their hidden main windows), each with its icon in the notification area.
    int trayPrograms = 0;
    StatusWindowView window;
    // Visible dialogs that are not the status window, by window: their captions.
    std::map<HWND, std::wstring> alerts;
    bool operator==(const DesktopView&) const = default;
};

// What the desktop shows now for `printer`.
DesktopView LookAtDesktop(const std::wstring& printer);

} // namespace vigsim
