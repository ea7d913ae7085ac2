/*
 * Runs a check in a dialog or, failing that, on the caller's thread, and gathers its outcome. End
 * may come from either thread, hence the atomic result and flag.
 */
#include "cartridge/ChipCheckRun.h"

#include "cartridge/portable/InkQueryResults.h"
#include "trace/TraceScope.h"

namespace vig {
namespace {

// The loop's end code when the dialog was closed rather than ended by the check.
constexpr int kCheckDialogClosed = 2;

} // namespace

int ChipCheckRun::Run(TraceScope& trace, const wchar_t* noDialogLine)
{
    if (m_bUseWindow) {
        ChipCheckDialog dialog(*this, m_hOwner);
        m_pDialog = &dialog;
        const int ended = dialog.Run();
        m_pDialog = nullptr;
        if (ended == kCheckDialogEnded || ended == kCheckDialogClosed) return Result();
        // The start step may already have run, so there is no second attempt without a window.
        if (dialog.WindowCreated()) return kInkUnexpected;
        trace.Print(L"%s", noDialogLine);
        m_bUseWindow = false;
    } else {
        trace.Print(L"Not create window\n");
    }
    if (Start(nullptr)) {
        trace.Print(L"Before WaitObject\n");
        WaitForWorker();
        trace.Print(L"After WaitObject\n");
    }
    return Result();
}

void ChipCheckRun::NoticeOnWorker(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        OnNotify(message, wParam, lParam);
    } catch (...) {
        End(kInkUnexpected);
    }
}

void ChipCheckRun::End(int result)
{
    if (result != kInkOk) m_iResult.store(result);
    m_bEnding.store(true);
    // Waits only when a dialog exists. Without one, End may be running on the worker itself, which
    // would then wait for itself.
    StopWorker(m_pDialog != nullptr);
    if (m_pDialog) m_pDialog->EndCheck();
}

} // namespace vig
