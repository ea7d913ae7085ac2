#pragma once
// What both cartridge checks share: how a check runs (in its dialog, whose message loop the
// channel worker posts to; or without a window, its start step on the caller's thread and the
// worker calling the check while the caller waits for it), its result and its end.

#include "cartridge/ChipCheckDialog.h"

#include <windows.h>

#include <atomic>

namespace vig {

class TraceScope;

class ChipCheckRun : public ChipCheckTarget {
public:
    // Without a window the check runs on its channel's worker; `owner` is the dialog's owner.
    void SetUseWindow(bool useWindow) noexcept { m_bUseWindow = useWindow; }
    void SetOwner(HWND owner) noexcept { m_hOwner = owner; }
    // False once the check ran without a window, also when its dialog could not be made.
    bool UseWindow() const noexcept { return m_bUseWindow; }
    HWND Owner() const noexcept { return m_hOwner; }

    void OnInitDialog(HWND dialog) override { Start(dialog); }

protected:
    // Runs the check and gives its result; -99 when its dialog ended other than by the check.
    // `noDialogLine` is traced when the dialog cannot be made and the check runs without it.
    int Run(TraceScope& trace, const wchar_t* noDialogLine);
    // The start step: false when it failed and ended the check.
    virtual bool Start(HWND window) = 0;
    // Waits without time-out for the worker that a windowless start began.
    virtual void WaitForWorker() = 0;
    // Stops the worker, waiting for it when asked.
    virtual void StopWorker(bool wait) = 0;

    // A notice from the worker's own thread: nothing the check throws may escape into it.
    void NoticeOnWorker(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void BeginRun() noexcept
    {
        m_iResult.store(0);
        m_bEnding.store(false);
    }
    // Ends the check: `result` kept unless it is 0, the worker stopped, the dialog ended.
    void End(int result);
    bool Ending() const noexcept { return m_bEnding.load(); }
    int Result() const noexcept { return m_iResult.load(); }
    void ClearEnding() noexcept { m_bEnding.store(false); }

private:
    std::atomic<int> m_iResult{0};
    std::atomic<bool> m_bEnding{false};
    bool m_bUseWindow = true;
    HWND m_hOwner = nullptr;
    ChipCheckDialog* m_pDialog = nullptr; // while the dialog runs
};

} // namespace vig
