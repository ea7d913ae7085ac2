/*
 * Creates a hidden window whose procedure passes incoming messages to the recorder, which Count
 * then searches. The object's address travels through the creation parameter into the window's
 * user data, so the object must stay in place while the window lives. Messages posted to the
 * window arrive when its thread pumps messages.
 */
#include "RecordingWindow.h"

namespace vigtest {

namespace {

constexpr wchar_t kClassName[] = L"VigTestRecordingWindow";

} // namespace

// The recorder is declared before the window, so it is ready for messages sent during creation and
// outlives the window's destruction.
RecordingWindow::RecordingWindow(std::initializer_list<UINT> watched) : m_recorder(watched)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass); // a second registration fails harmlessly
    m_window.Reset(::CreateWindowExW(0, kClassName, L"recording", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                     nullptr, ::GetModuleHandleW(nullptr), this));
}

int RecordingWindow::Count(UINT message, std::optional<LPARAM> lParam) const
{
    int count = 0;
    for (const RecordedMessage& m : m_recorder.Messages())
        if (m.message == message && (!lParam || m.lParam == *lParam)) ++count;
    return count;
}

LRESULT CALLBACK RecordingWindow::Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE brings the creation parameter; messages that come before it find no object and
    // get default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // The library's own messages, and system messages a test names (a control's notices to its parent).
    auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // A recorded message is answered with 0 and gets no default handling, so a watched WM_CLOSE
    // does not destroy the window.
    if (self && (message >= WM_USER || self->m_recorder.Names(message))) {
        self->m_recorder.Record(message, wParam, lParam);
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace vigtest
