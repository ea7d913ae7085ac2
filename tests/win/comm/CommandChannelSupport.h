#pragma once
// What the command channel's tests share: a hidden window that keeps the messages it gets, the
// callback's record, the remote-mode commands as bytes and waiting with a deadline.

#include "MessageRecorder.h"

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace cmdtest {

// One WM_BDSENDREV as the owner gets it.
using Notice = vigtest::RecordedMessage;

// A real window, never shown, that records every WM_BDSENDREV posted to it.
class NoticeWindow {
public:
    NoticeWindow();
    ~NoticeWindow();
    NoticeWindow(const NoticeWindow&) = delete;
    NoticeWindow& operator=(const NoticeWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Pumps this thread's messages until `count` notices arrived or `timeoutMs` passed.
    bool WaitForNotices(std::size_t count, DWORD timeoutMs);
    // Pumps messages for `ms`, whatever arrives.
    void PumpFor(DWORD ms);
    const std::vector<Notice>& Notices() const { return m_notices; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    std::vector<Notice> m_notices;
};

// The callback form's record, filled on the worker thread.
struct CallbackRecord {
    std::mutex lock;
    std::vector<Notice> notices;
    std::vector<void*> users;

    static void CALLBACK Callback(LPVOID user, UINT message, WPARAM wParam, LPARAM lParam);
    std::size_t Count();
};

// Polls `done` every 20 ms until it holds or `timeoutMs` passed.
template <typename Done>
bool WaitUntil(Done done, DWORD timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() >= end) return false;
        ::Sleep(20);
    }
    return true;
}

// Occurrences of `text` in `log` from `from` on.
std::size_t CountIn(const std::string& log, const std::string& text, std::size_t from = 0);

} // namespace cmdtest
