#include "window/CCommErrGrace.h"

#include "portable/ids/TimerIds.h"
#include "window/portable/CommErrGrace.h"

namespace vig {

namespace {

} // namespace

void CCommErrGrace::Start(HWND window, int dialogType)
{
    m_bOver = !CommErrGraceAtStart(dialogType, m_iDisableTime);
    if (!m_bOver) m_hTimer = ::SetTimer(window, kTimerCommErr, static_cast<UINT>(m_iDisableTime), nullptr);
}

void CCommErrGrace::End(HWND window)
{
    if (m_hTimer) ::KillTimer(window, kTimerCommErr);
    m_hTimer = 0;
    m_bOver = true;
}

void CCommErrGrace::OnTypeChanged(HWND window, int newType)
{
    if (CommErrGraceEndsOn(newType)) End(window);
}

bool CCommErrGrace::OnTimer(HWND window, UINT_PTR timer)
{
    if (timer != kTimerCommErr) return false;
    End(window);
    return true;
}

int CCommErrGrace::StatusOf(int failureStatus) const { return StatusDuringGrace(failureStatus, m_bOver); }

} // namespace vig
