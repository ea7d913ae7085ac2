/*
 * Collects the WM_BDSENDREV notices that a test waits for, through a message-only window or
 * through a callback. The window gets its notices only while the thread that made it pumps
 * messages, so its waits pump and its list needs no lock. The callback may run on another thread,
 * so its record is written and counted under a mutex. A window that cannot be made leaves a null
 * handle, to be checked before use.
 */
#include "CommandChannelSupport.h"

#include "base/WindowMessages.h"
#include "win/MessagePump.h"

namespace cmdtest {
namespace {

constexpr wchar_t kClassName[] = L"VigCommandChannelTestWindow";

bool RegisterOnce(WNDPROC proc)
{
    // The initializer runs once per process, because registering the same class name again would
    // fail; its outcome is kept for every later window.
    static const bool registered = [proc] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        return ::RegisterClassW(&wc) != 0;
    }();
    return registered;
}

} // namespace

NoticeWindow::NoticeWindow()
{
    if (!RegisterOnce(&NoticeWindow::Proc)) return;
    // A message-only window: real, never shown, and it needs no display (tests run headless).
    m_hwnd = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                               nullptr);
    if (!m_hwnd) return;
    ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NoticeWindow::~NoticeWindow()
{
    if (m_hwnd) ::DestroyWindow(m_hwnd);
}

LRESULT CALLBACK NoticeWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent from within CreateWindowExW come before the user data is set; the pointer is
    // null then and they take the default path.
    auto* self = reinterpret_cast<NoticeWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == vig::WM_BDSENDREV) {
        self->m_notices.push_back({message, wParam, lParam});
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

bool NoticeWindow::WaitForNotices(std::size_t count, DWORD timeoutMs)
{
    return vig::PumpMessagesUntil([&] { return m_notices.size() >= count; }, timeoutMs);
}

void NoticeWindow::PumpFor(DWORD ms) { vig::PumpMessagesFor(ms); }

void CALLBACK CallbackRecord::Callback(LPVOID user, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* record = static_cast<CallbackRecord*>(user);
    std::lock_guard hold(record->lock);
    record->notices.push_back({message, wParam, lParam});
    record->users.push_back(user);
}

std::size_t CallbackRecord::Count()
{
    std::lock_guard hold(lock);
    return notices.size();
}

std::size_t CountIn(const std::string& log, const std::string& text, std::size_t from)
{
    std::size_t count = 0;
    // The search goes on behind each match, so overlapping matches count once: "aa" in "aaa" gives
    // 1.
    for (std::size_t at = log.find(text, from); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace cmdtest
