// CBdApiEx2, the worker (BdBlockingThreadMain): opens the channel, sends the queued commands one
// at a time, keeps each reply and tells the owner.
#include "comm/CBdApiEx2.h"

#include "comm/portable/CommandForm.h"
#include "portable/ReplyBytes.h"
#include "trace/ScopeTraceSink.h"
#include "portable/TracePrint.h"
#include "trace/TraceScope.h"

#include <exception>

namespace vig {
namespace {

constexpr DWORD kFirstPauseMs = 500;

} // namespace

void CBdApiEx2::BdBlockingThreadMain()
{
    TraceScope trace(L"CBdCmdChnl::BdBlockingThreadMain");
    try {
        m_Worker.Pause(kFirstPauseMs);
        while (IsRunning()) {
            if (OpenChannelHandle() < 0) {
                if (m_Candidates.empty()) {
                    trace.Print(L"Channel selected table NULL\n");
                } else if (!OpenFromCandidates()) {
                    trace.Print(L"Channel select error\n");
                    m_Worker.Pause(m_dwInterval);
                    continue;
                } else if (OpenChannelNumber() == kNetworkChannel) {
                    CheckPrintServer();
                }
            }
            if (OpenChannelHandle() >= 0 && !SendFrontCommand(trace)) break;
            m_Worker.Pause(m_dwInterval);
        }
    } catch (const std::exception&) {
        // Out of memory for a command or a reply: the worker ends rather than the process.
        trace.Print(L"worker ended by an exception\n");
        m_Worker.Stop(false);
    }
    trace.Print(L"Exit CBdCmdChnl::BdBlockingThreadMain\n");
}

bool CBdApiEx2::OpenFromCandidates()
{
    for (const DWORD channel : m_Candidates)
        if (SelectChannel(channel, kModeCommand) == 1 && OpenChannel() > 0) return true;
    return false;
}

bool CBdApiEx2::SendFrontCommand(TraceScope& trace)
{
    CommandItem item;
    if (!m_SendQueue.CopyFront(item)) return true;
    trace.Print(L"send request is found !!\n");
    if (!IsRunning()) return false;
    {
        ScopeTraceSink sink(trace);
        TraceHexDump(SinkIfOn(sink), "send command data:", ReplyBytes(item.command.Data(), item.command.Count()));
    }
    CountedBytes reply;
    const DWORD count = static_cast<DWORD>(item.command.Count());
    item.result = CommonBDSend(item.command.Data(), count, reply);
    if (item.result > 0) item.reply = std::move(reply);
    const int result = item.result;
    m_ReplyQueue.PushBack(std::move(item));
    if (!IsRunning()) return false;
    Notify(result);
    m_SendQueue.PopFront();
    return true;
}

void CBdApiEx2::Notify(int result) const
{
    const int handle = OpenChannelHandle();
    const WPARAM wParam = static_cast<WPARAM>(handle < 0 ? 0 : handle);
    const LPARAM lParam = static_cast<LPARAM>(result);
    // Posting returns without waiting for the window, whereas the callback runs here on the worker
    // and holds up the next command until it returns.
    if (m_hNotifyWnd) ::PostMessageW(m_hNotifyWnd, WM_BDSENDREV, wParam, lParam);
    else if (m_pCallback) m_pCallback(m_pUser, WM_BDSENDREV, wParam, lParam);
}

} // namespace vig
