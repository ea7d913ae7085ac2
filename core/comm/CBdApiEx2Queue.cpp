// CBdApiEx2, the queues: the object's life, the queues, starting and ending the worker (the CBdCmdChnl layer).
#include "comm/CBdApiEx2.h"

#include "trace/TraceScope.h"


namespace vig {
namespace {

// Well above the longest remote-mode command ("rj" with the longest job name).
constexpr std::size_t kMaxCommandBytes = 0x20000;

} // namespace

CBdApiEx2::CBdApiEx2(int kind, const wchar_t* name, DWORD channel)
    : CBdApiChannel(kind, name, channel, kModeCommand)
{
}

CBdApiEx2::~CBdApiEx2() { EndBlockingThread(1); }

int CBdApiEx2::OpenChannel()
{
    const int handle = CBdApiChannel::OpenChannel();
    if (handle > 0) {
        m_dwOpenChannel.store(Selected().dwChannel);
        m_hOpenChannel.store(handle);
    }
    return handle;
}

void CBdApiEx2::CloseChannel()
{
    m_hOpenChannel.store(-1);
    m_dwOpenChannel.store(0);
    CBdApiChannel::CloseChannel();
}

int CBdApiEx2::StartBlockingThread(HWND window, const DWORD* channels, std::size_t channelBytes)
{
    if (IsRunning()) return 0;
    EndBlockingThread(1);
    const std::size_t count = channels ? channelBytes / sizeof(DWORD) : 0;
    for (std::size_t i = 0; i < count && channels[i] != 0; ++i) m_Candidates.push_back(channels[i]);
    return Start(window, nullptr, nullptr, 1000);
}

int CBdApiEx2::StartBlockingThread(HWND window, BdSendRevCallback callback, LPVOID user)
{
    if (IsRunning()) return 0;
    EndBlockingThread(1);
    return Start(window, callback, user, 500);
}

int CBdApiEx2::Start(HWND window, BdSendRevCallback callback, LPVOID user, DWORD intervalMs)
{
    // A worker that ended itself is still to be joined; only the owner can wait for it.
    if (m_Worker.Joinable()) return 0;
    m_hNotifyWnd = window;
    m_pCallback = callback;
    m_pUser = user;
    m_dwInterval = intervalMs;
    return m_Worker.Start([this] { BdBlockingThreadMain(); }) ? 1 : 0;
}

void CBdApiEx2::EndBlockingThread(int wait)
{
    TraceScope trace(L"Enter CBdCmdChnl::EndBlockingThread");
    // The worker itself (through the callback) cannot wait for its own end; WorkerThread knows.
    m_Worker.Stop(wait == 1);
    m_SendQueue.Clear();
    m_ReplyQueue.Clear();
    trace.Print(L"Exit CBdCmdChnl::EndBlockingThread\n");
}

void CBdApiEx2::WaitBlockingThread() { m_Worker.Join(); }

int CBdApiEx2::QueueCommand(const BYTE* bytes, std::size_t count)
{
    if (!bytes || count == 0 || count > kMaxCommandBytes) return 0;
    m_SendQueue.PushBack(CommandItem{CountedBytes({bytes, count}), CountedBytes{}, 0});
    return 1;
}

} // namespace vig
