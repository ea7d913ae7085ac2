#include "window/CResetRetry.h"

#include "portable/ids/TimerIds.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr UINT kResetRetryMs = 500;

} // namespace

bool CResetRetry::IsTimer(UINT_PTR timer) { return timer == kTimerReset; }

void CResetRetry::Send(CBdApiEx2& channel, DWORD jobId, const HostInfo& host)
{
    m_Round.Sent(jobId, host.type, host.name);
    channel.ResetPrinterRJ(jobId, host.type, host.name.data(), host.name.size());
}

void CResetRetry::OnReply(HWND window, const CommandItem& item, LPARAM result)
{
    // The window's trace names stay those of its own handlers.
    TraceScope trace(L"CDetail::OnResetReply");
    const ResetReply reply = result > 0 ? ClassifyResetReply(item.reply.Bytes()) : ResetReply::Other;
    if (!m_Round.Answer(reply)) return;
    trace.Print(L"Reset retry : %d\n", m_Round.SentCount());
    if (!m_hTimer) m_hTimer = ::SetTimer(window, kTimerReset, kResetRetryMs, nullptr);
}

void CResetRetry::OnTimer(HWND window, CBdApiEx2* channel)
{
    ::KillTimer(window, kTimerReset);
    m_hTimer = 0;
    TraceScope trace(L"CDetail::RepeatResetCommand");
    if (!channel || !m_Round.HasCommand()) return;
    trace.Print(L"Send command !!\n");
    const std::span<const std::uint8_t> name = m_Round.Name();
    channel->ResetPrinterRJ(m_Round.JobId(), m_Round.NameType(), name.data(), name.size());
    m_Round.SentAgain();
}

void CResetRetry::Stop(HWND window)
{
    if (window) ::KillTimer(window, kTimerReset);
    m_hTimer = 0;
}

} // namespace vig
