#pragma once
// The status window's job-reset commands on its reset channel and their retries: a busy or unready
// printer is asked again 500 ms later, up to three commands a round. A timer of the window carries
// the wait, so the window keeps answering meanwhile.

#include "comm/CBdApiEx2.h"
#include "window/portable/JobNameCheck.h"
#include "window/portable/ResetReply.h"

#include <windows.h>

namespace vig {

class CResetRetry {
public:
    // The window's timer that the next command waits on.
    static bool IsTimer(UINT_PTR timer);

    // Sends the job-reset command for the job on `channel`; it becomes the round's command.
    void Send(CBdApiEx2& channel, DWORD jobId, const HostInfo& host);
    // The reset channel's reply (`result`: its byte count): starts the wait when the printer is to be
    // asked again, otherwise ends the round.
    void OnReply(HWND window, const CommandItem& item, LPARAM result);
    // The wait is over: the round's command once more on `channel` (none once the window let go of it).
    void OnTimer(HWND window, CBdApiEx2* channel);
    void Stop(HWND window);

private:
    ResetRound m_Round;
    UINT_PTR m_hTimer = 0;
};

} // namespace vig
