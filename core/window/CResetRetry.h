#pragma once
// The status window's job-reset commands on its reset channel and their retries: a busy or unready
// printer is asked again 500 ms later, up to three commands a round. A command given before the
// channel is open (its worker opens it a moment after the window starts) waits for it: the window
// looks every 100 ms, for up to 10 s. A timer of the window carries each wait, so the window keeps
// answering meanwhile.

#include "comm/CBdApiEx2.h"
#include "window/portable/JobNameCheck.h"
#include "window/portable/ResetReply.h"

#include <windows.h>

namespace vig {

class CResetRetry {
public:
    // The window's timer that the next command waits on.
    static bool IsTimer(UINT_PTR timer);

    // Sends the job-reset command for the job on `channel`; it becomes the round's command. Before
    // `channel` is open the command waits for it (IsWaitingForChannel).
    void Send(HWND window, CBdApiEx2& channel, DWORD jobId, const HostInfo& host);
    bool IsWaitingForChannel() const { return m_bWaitsForChannel; }
    // The reset channel's reply (`result`: its byte count): starts the wait when the printer is to be
    // asked again, otherwise ends the round.
    void OnReply(HWND window, const CommandItem& item, LPARAM result);
    // A wait is over: the command waiting for the channel once it is open, or the round's command
    // once more on `channel` (none once the window let go of it). True when a wait for the channel
    // ended now: its command went out, or the channel did not open in time and it was given up.
    bool OnTimer(HWND window, CBdApiEx2* channel);
    void Stop(HWND window);

private:
    void Transmit(CBdApiEx2& channel) const;

    ResetRound m_Round;
    UINT_PTR m_hTimer = 0;
    bool m_bWaitsForChannel = false;
    int m_iChannelLooks = 0; // how often the channel was found closed
};

} // namespace vig
