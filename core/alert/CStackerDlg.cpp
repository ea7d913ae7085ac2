#include "alert/CStackerDlg.h"

#include "alert/portable/MediaConditions.h"

namespace vig {

namespace {

bool StackerClosed(const StatusBuff& status) noexcept { return StackerStateOf(status) == StackerState::Closed; }

} // namespace

CStackerDlg::CStackerDlg(HWND owner, HINSTANCE resources) noexcept
    : CWatchingWaitDlg(kTemplateId, owner, resources, Traits{L"CStackerDlg", true, false, false},
                       Watch{0, &StackerClosed, L"Stacker Status is Close\n", L"Stacker Status is Open or Unknown\n",
                             kResumeId})
{
}

void CStackerDlg::OnCommand(int id, UINT code)
{
    if (!OnResumeOrStop(id, code, kResumeId, kStopId, kCancelReason)) Default();
}

} // namespace vig
