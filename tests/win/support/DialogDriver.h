#pragma once
// Driving a dialog that runs in its own message loop on the test's thread (the system's modal loop
// or the library's): a thread timer of that loop hands each step the dialog, which the test reads
// back and answers by messages.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace vigtest {

// A dialog still open after this long has failed its test; its loop then ends with kDialogGaveUp.
inline constexpr DWORD kDialogMs = 30000;
inline constexpr int kDialogGaveUp = 99;

// The dialog a running dialog loop shows for `owner`: the thread's dialog window it owns.
HWND FindDialog(HWND owner);

// Calls `step` every 100 ms with the dialog (or null) while a dialog loop runs on this thread, until it
// returns true; ends the loop with kDialogGaveUp when the dialog outlives kDialogMs.
class DialogDriver {
public:
    using Step = std::function<bool(HWND dialog)>;

    DialogDriver(HWND owner, Step step);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool SawVisible() const { return m_sawVisible; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    static inline DialogDriver* s_current = nullptr;
    HWND m_owner;
    Step m_step;
    DWORD m_start;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_done = false;
    bool m_sawVisible = false;
};

// Steps taken in order: each is handed the dialog (null while none shows) until it returns true; the
// sequence is done when the last one has. The last one should end the dialog.
DialogDriver::Step StepSequence(std::vector<DialogDriver::Step> steps);

// A click on button `id` of `dialog`, posted.
void Click(HWND dialog, int id);
bool Visible(HWND dialog, int id);
std::wstring Text(HWND window);

} // namespace vigtest
