#pragma once
// A wait dialog that asks the printer first: it stays hidden until a status reply shows the
// condition it serves, and then shows itself and keeps asking while it is shown. A reply without
// the condition ends it with 1: the user solved it at the printer.

#include "alert/CPrintWaitDlg.h"
#include "status/portable/StatusBuff.h"

namespace vig {

class TraceScope;

class CWatchingWaitDlg : public CPrintWaitDlg {
public:
    // What the dialog looks for and how it says what it found.
    struct Watch {
        DWORD ownReason = 0;            // the wait reason it serves; 0: whichever it was given
        bool (*conditionHolds)(const StatusBuff&) noexcept = nullptr;
        const wchar_t* shownLine = L""; // logged when the condition is there
        const wchar_t* goneLine = L"";  // logged when it is not
        int focusId = 0;                // the control that gets the focus when the dialog shows
    };

    CWatchingWaitDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits,
                     const Watch& watch) noexcept;

    // The base's start, then hidden; ends with 1 for a reason that is not its own.
    BOOL OnInitDialog() override;
    // Shows the dialog while the reply reports the condition, ends it with 1 when not.
    void OnResultBDStatus(WPARAM wParam, LPARAM lParam) override;

private:
    const Watch m_Watch;
};

} // namespace vig
