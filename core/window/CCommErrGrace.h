#pragma once
// The grace after a detail window opens ("CommErrDisableTime" of the model, in milliseconds): while
// it runs a failed read shows that the status is being searched. It ends with its timer, with the
// first status read and with any layout but the detail one.

#include <windows.h>

namespace vig {

class CCommErrGrace {
public:
    // The model's time, read with the window's first type.
    void SetDisableTime(int disableTimeMs) { m_iDisableTime = disableTimeMs; }
    // At the window's start in `dialogType`.
    void Start(HWND window, int dialogType);
    void End(HWND window);
    // The window changed to `newType`.
    void OnTypeChanged(HWND window, int newType);
    // The grace's timer: it ends. False for other timers.
    bool OnTimer(HWND window, UINT_PTR timer);
    // The status a failure shows: `failureStatus`, or "being searched" while the grace runs.
    int StatusOf(int failureStatus) const;

private:
    int m_iDisableTime = 0;
    UINT_PTR m_hTimer = 0;
    bool m_bOver = true;
};

} // namespace vig
