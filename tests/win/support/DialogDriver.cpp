/*
 * Drives a modal dialog from inside its own message loop: a thread timer that the loop dispatches
 * looks the dialog up by owner and hands it to the step until that returns true. The timer
 * callback gets no object pointer, so a static holds the current driver, and only one may live at
 * a time.
 */
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <utility>

namespace vigtest {

namespace {

struct DialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchOwnedDialog(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<DialogSearch*>(data);
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // TRUE continues the enumeration; #32770 is the system's dialog class.
    if (::GetWindow(window, GW_OWNER) != search.owner || std::wstring(name) != L"#32770") return TRUE;
    search.found = window;
    return FALSE;
}

} // namespace

HWND FindDialog(HWND owner)
{
    DialogSearch search{owner, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DialogDriver::DialogDriver(HWND owner, Step step) : m_owner(owner), m_step(std::move(step)), m_start(::GetTickCount())
{
    s_current = this;
    // Without a window SetTimer picks the id itself, and KillTimer needs that id.
    m_timer = ::SetTimer(nullptr, 0, 100, &Tick);
}

DialogDriver::~DialogDriver()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    DialogDriver* self = s_current;
    if (!self || self->m_busy) return;
    self->m_busy = true; // a step may pump messages (screenshots): no second tick inside it
    const HWND dialog = FindDialog(self->m_owner);
    if (dialog && ::IsWindowVisible(dialog)) self->m_sawVisible = true;
    if (!self->m_done && self->m_step) self->m_done = self->m_step(dialog);
    // Checked even after the step is done, so a dialog that ignores its closing click still ends.
    if (::GetTickCount() - self->m_start > kDialogMs) {
        ADD_FAILURE() << "the dialog did not end";
        ::PostQuitMessage(kDialogGaveUp);
    }
    self->m_busy = false;
}

DialogDriver::Step StepSequence(std::vector<DialogDriver::Step> steps)
{
    // The position lives in the closure and moves at most one step per call, so three steps take
    // at least three ticks.
    return [steps = std::move(steps), next = std::size_t{0}](HWND dialog) mutable {
        if (next < steps.size() && steps[next](dialog)) ++next;
        return next == steps.size();
    };
}

void Click(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

std::wstring Text(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

} // namespace vigtest
