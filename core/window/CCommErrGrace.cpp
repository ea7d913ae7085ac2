#include "window/CCommErrGrace.h"

#include "window/portable/CommErrGrace.h"

namespace vig {

namespace {

constexpr UINT_PTR kCommErrTimer = 11;

} // namespace

void CCommErrGrace::Start(HWND window, int dialogType)
{
    m_bOver = !CommErrGraceAtStart(dialogType, m_iDisableTime);
    if (!m_bOver) m_hTimer = ::SetTimer(window, kCommErrTimer, static_cast<UINT>(m_iDisableTime), nullptr);
}

void CCommErrGrace::End(HWND window)
{
    if (m_hTimer) ::KillTimer(window, kCommErrTimer);
    m_hTimer = 0;
    m_bOver = true;
}

void CCommErrGrace::OnTypeChanged(HWND window, int newType)
{
    if (CommErrGraceEndsOn(newType)) End(window);
}

bool CCommErrGrace::OnTimer(HWND window, UINT_PTR timer)
{
    if (timer != kCommErrTimer) return false;
    End(window);
    return true;
}

int CCommErrGrace::StatusOf(int failureStatus) const { return StatusDuringGrace(failureStatus, m_bOver); }

} // namespace vig
