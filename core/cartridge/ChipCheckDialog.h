#pragma once
// The window of a running cartridge check: dialog template 107 of the driver's resource module,
// shown nowhere, only there for the channel workers to post their results to. Its message loop
// runs on the caller's thread until the check ends it; the check's start step runs when it is
// created, and the workers' messages reach the check on that thread.

#include "portable/ids/TemplateIds.h"
#include "ui/CModelessDialog.h"

#include <windows.h>

namespace vig {

// What a check offers its dialog.
class ChipCheckTarget {
public:
    virtual ~ChipCheckTarget() = default;
    // The start step, once the window exists; a check whose start fails ends the dialog itself.
    virtual void OnInitDialog(HWND dialog) = 0;
    // A worker's result: WM_RESULT_BDSTATUS, WM_RESULT_BDSTCHANNEL or WM_BDSENDREV.
    virtual void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The dialog's end code when the check ended it.
inline constexpr int kCheckDialogEnded = 1;

class ChipCheckDialog final : public CModelessDialog {
public:
    // The template comes from the current resource module; `owner` is disabled while it runs.
    ChipCheckDialog(ChipCheckTarget& target, HWND owner);

    // Ends the loop of Run with kCheckDialogEnded.
    void EndCheck() noexcept { End(kCheckDialogEnded, kCheckDialogEnded); }
    // Ends the loop of Run with `code`: the wait dialogs' own end codes.
    void EndWith(int code) noexcept { End(code, code); }
    // True once the window was created, whatever became of it.
    bool WindowCreated() const noexcept { return m_bCreated; }

protected:
    void OnCreate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ChipCheckTarget& m_Target;
    bool m_bCreated = false;
};

} // namespace vig
