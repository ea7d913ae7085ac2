#pragma once
// A real top-level window (never shown) that records the messages posted or sent to it, for tests
// of the threads and controls that notify a window: the recorder keeps the watched messages in their
// order. Messages below WM_USER are recorded only when named in the watched list.

#include "MessageRecorder.h"

#include "win/Handles.h"

#include <windows.h>

#include <initializer_list>

namespace vigtest {

class RecordingWindow {
public:
    explicit RecordingWindow(std::initializer_list<UINT> watched);
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND Handle() const { return m_window.Get(); }
    MessageRecorder& Recorder() { return m_recorder; }
    // How many of `message` arrived, with `lParam` when given.
    int Count(UINT message, std::optional<LPARAM> lParam = std::nullopt) const;

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    MessageRecorder m_recorder;
    vig::UniqueWindow m_window;
};

} // namespace vigtest
