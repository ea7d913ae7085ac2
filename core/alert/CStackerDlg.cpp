/*
 * Keeps the watching dialog up while replies say the stacker is Closed; an Open or Unknown stacker
 * ends it as solved.
 */
#include "alert/CStackerDlg.h"

#include "alert/portable/MediaConditions.h"

namespace vig {

namespace {

bool StackerClosed(const StatusBuff& status) noexcept { return StackerStateOf(status) == StackerState::Closed; }

} // namespace

// The Watch's reason 0 skips the base's own-reason test, so any wait reason is accepted.
CStackerDlg::CStackerDlg(HWND owner, HINSTANCE resources) noexcept
    : CWatchingWaitDlg(kIddStacker, owner, resources, Traits{L"CStackerDlg", true, false, false},
                       Watch{0, &StackerClosed, L"Stacker Status is Close\n", L"Stacker Status is Open or Unknown\n",
                             kIdcStackerResume})
{
}

void CStackerDlg::OnCommand(int id, UINT code)
{
    if (!OnResumeOrStop(id, code, kIdcStackerResume, kIdcStackerStop, kCancelReason)) Default();
}

} // namespace vig
