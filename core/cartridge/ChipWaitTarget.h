#pragma once
// What both cartridge wait dialogs share: they run in the check's window (ChipCheckDialog, template
// 107), do their work in its initialisation and end it exactly once with their own end code.

#include "cartridge/ChipCheckDialog.h"

#include <windows.h>

namespace vig {

class ChipWaitTarget : public ChipCheckTarget {
public:
    // The wait dialogs' checks run in windows of their own: nothing is posted to this one.
    void OnNotify(UINT, WPARAM, LPARAM) override {}

protected:
    // Runs the window, owned by `owner`: the code it ended with, -1 when it could not run.
    // `created` (when given) tells whether the window came up at all.
    int RunWindow(HWND owner, bool* created = nullptr);
    // Ends the window with `code`; later calls change nothing.
    void Finish(int code);
    bool Ending() const noexcept { return m_bEnding; }
    void ClearEnding() noexcept { m_bEnding = false; }

private:
    bool m_bEnding = false;
    ChipCheckDialog* m_pDialog = nullptr; // while the window runs
};

} // namespace vig
