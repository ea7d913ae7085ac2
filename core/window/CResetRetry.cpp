/*
 * Sends a job-reset command and repeats it when the printer's reply calls for that. Send records
 * the command in the round and transmits it, or starts a wait if the channel is closed. OnReply
 * may start the retry wait, and OnTimer ends either one. Both waits share one timer id, so
 * m_bWaitsForChannel decides what a tick means.
 */
#include "window/CResetRetry.h"

#include "portable/ids/TimerIds.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr UINT kResetRetryMs = 500;
constexpr UINT kChannelLookMs = 100;
constexpr int kChannelLooks = 100; // 10 s

} // namespace

bool CResetRetry::IsTimer(UINT_PTR timer) { return timer == kTimerReset; }

void CResetRetry::Send(HWND window, CBdApiEx2& channel, DWORD jobId, const HostInfo& host)
{
    m_Round.Sent(jobId, host.type, host.name);
    if (channel.OpenChannelHandle() >= 0) {
        Transmit(channel);
        return;
    }
    // The command's form depends on the channel that opens, so it is built once that is known.
    TraceScope trace(L"CDetail::SendResetCommand");
    trace.Print(L"Reset channel not open yet: the command waits for it\n");
    m_bWaitsForChannel = true;
    m_iChannelLooks = 0;
    // A retry wait still running would tick for the old command, so it is dropped first.
    if (m_hTimer) ::KillTimer(window, kTimerReset);
    m_hTimer = ::SetTimer(window, kTimerReset, kChannelLookMs, nullptr);
}

void CResetRetry::OnReply(HWND window, const CommandItem& item, LPARAM result)
{
    // The window's trace names stay those of its own handlers.
    TraceScope trace(L"CDetail::OnResetReply");
    // Without any received bytes there is nothing to classify, so the reply counts as Other.
    const ResetReply reply = result > 0 ? ClassifyResetReply(item.reply.Bytes()) : ResetReply::Other;
    if (!m_Round.Answer(reply)) return;
    trace.Print(L"Reset retry : %d\n", m_Round.SentCount());
    if (!m_hTimer) m_hTimer = ::SetTimer(window, kTimerReset, kResetRetryMs, nullptr);
}

bool CResetRetry::OnTimer(HWND window, CBdApiEx2* channel)
{
    if (m_bWaitsForChannel) {
        TraceScope trace(L"CDetail::WaitResetChannel");
        const bool open = channel && channel->OpenChannelHandle() >= 0;
        // Each closed look counts up; the hundredth, after about 100 x 100 ms, falls through and
        // gives up. A null channel ends the wait at once.
        if (!open && channel && ++m_iChannelLooks < kChannelLooks) return false;
        Stop(window);
        m_bWaitsForChannel = false;
        if (!open) {
            trace.Print(L"Reset channel did not open: the reset command is given up\n");
            return true;
        }
        trace.Print(L"Reset channel open: the waiting command goes out\n");
        Transmit(*channel);
        return true;
    }
    // Window timers repeat until killed, so the retry timer is stopped before sending to fire once
    // per wait.
    Stop(window);
    TraceScope trace(L"CDetail::RepeatResetCommand");
    if (!channel || !m_Round.HasCommand()) return false;
    trace.Print(L"Send command !!\n");
    Transmit(*channel);
    m_Round.SentAgain();
    return false;
}

void CResetRetry::Transmit(CBdApiEx2& channel) const
{
    const std::span<const std::uint8_t> name = m_Round.Name();
    channel.ResetPrinterRJ(m_Round.JobId(), m_Round.NameType(), name.data(), name.size());
}

void CResetRetry::Stop(HWND window)
{
    if (window) ::KillTimer(window, kTimerReset);
    m_hTimer = 0;
}

} // namespace vig
