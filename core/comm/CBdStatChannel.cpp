/*
 * Runs a status fetch on a worker thread and reports the outcome as a window message or through a
 * callback. StartStatusThread stores the target before the worker starts; BdStatusThreadMain then
 * opens a channel if none is open, calls GetPrinterStatus and hands the result to Post. The
 * running flag is tested after the first wait and again after the fetch, so a thread stopped by
 * then posts no status.
 */
#include "comm/CBdStatChannel.h"

#include "base/WindowMessages.h"
#include "trace/TraceScope.h"

#include <cstdint>
#include <iterator>
#include <span>

namespace vig {

namespace {

constexpr DWORD kOnePassChannels[] = {0x4, 0x10000005, 0x10010003};

} // namespace

CBdStatChannel::CBdStatChannel(int kind, const wchar_t* name) : CBdApiChannel(kind, name) {}

// The thread calls virtual methods on this object, so it has to end before the object is taken
// apart. From a destructor the call reaches this class's EndStatusThread, not an override.
CBdStatChannel::~CBdStatChannel() { EndStatusThread(1); }

int CBdStatChannel::StartStatusThread(HWND window, StatusCallback callback, LPARAM userValue)
{
    TraceScope trace(L"CBdStatChannel::StartStatusThread");
    if (IsRunning()) return 0;
    // A cleared running flag does not prove that the old thread has ended, since
    // EndStatusThread(0) does not wait. Waiting here keeps that thread from reading the target
    // fields while they are replaced.
    EndStatusThread(1);
    m_hWnd = window;
    m_pCallback = callback;
    m_lUserValue = userValue;
    if (!m_Worker.Start([this] { BdStatusThreadMain(); })) {
        trace.Print(L"thread not started\n");
        return 0;
    }
    return 1;
}

void CBdStatChannel::EndStatusThread(int wait)
{
    TraceScope trace(L"Enter CBdStatChannel::EndStatusThread");
    m_Worker.Stop(wait == 1);
    trace.Print(L"Exit CBdStatChannel::EndStatusThread\n");
}

void CBdStatChannel::WaitStatusThread() { m_Worker.Join(); }

int CBdStatChannel::GetPrinterStatus()
{
    TraceScope trace(L"Enter CBdStatChannel::GetPrinterStatus");
    auto leave = [&](int result) {
        trace.Print(L"Exit CBdStatChannel::GetPrinterStatus\n");
        return result;
    };
    if (!IsChannelOpen()) return leave(kFetchFailed);
    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    const int read = ReadReply(kOnePassReading, ask, trace);
    if (read != kFetchReady) return leave(read);
    const std::span<const std::uint8_t> reply = ask.Answer();
    // Reached only after a successful read, so a failed one leaves the previous reply in place.
    m_LastReply.assign(reply.begin(), reply.end());
    return leave(kFetchReady);
}

int CBdStatChannel::ReadReply(const StatusReading& reading, SizeProtocol<DWORD>& ask, TraceScope& trace)
{
    const int handle = ChannelHandle();
    auto call = [&](BYTE* buffer, DWORD* size) { return BDGetStatus(handle, buffer, size); };
    return ReadStatusReply(reading, ask, call, [&](StatusCall which, int result) {
        trace.Print(which == StatusCall::First ? L"BDGetStatus(1st) : %d\n" : L"BDGetStatus(2nd) : %d\n", result);
    });
}

DWORD CBdStatChannel::EnumChannel(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kOnePassChannels))) return 0;
    return kOnePassChannels[index];
}

DWORD CBdStatChannel::BdStatusThreadMain()
{
    TraceScope trace(L"CBdStatChannel::BdStatusThreadMain");
    if (!SleepWhileRunning(500)) return 0;
    if (!IsChannelOpen()) {
        const int opened = OpenStatusChannel();
        if (opened != kChannelOpened) {
            Post(WM_RESULT_BDSTCHANNEL, opened);
            return 0;
        }
    }
    const int result = GetPrinterStatus();
    if (IsRunning()) {
        Post(WM_RESULT_BDSTATUS, result);
        trace.Print(L"CBdStatChannel::Status loop end\n");
    }
    return 0;
}

int CBdStatChannel::OpenStatusChannel()
{
    TraceScope trace(L"CBdStatChannel::OpenStatusChannel");
    DWORD channel = 0;
    for (int index = 0;; ++index) {
        const DWORD candidate = EnumChannel(index);
        if (candidate == 0) break;
        const int selected = SelectChannel(candidate, kModeStatus);
        // A result of 0 moves on to the next candidate, a negative one ends the search. If 0x4
        // gives 0 and 0x10000005 gives 1, the second is opened and 0x10010003 is not tried.
        if (selected > 0) {
            channel = candidate;
            break;
        }
        if (selected < 0) break;
    }
    trace.Print(L"SelChannelNo. = %#x\n", channel);
    if (channel == 0) return kNoStatusChannel;
    return OpenChannel() > 0 ? kChannelOpened : kChannelNotOpened;
}

void CBdStatChannel::Post(UINT message, int result) const
{
    // Going through INT_PTR keeps the sign: in a 64-bit build -1 becomes all one bits and casts
    // back to -1.
    const WPARAM wParam = static_cast<WPARAM>(static_cast<INT_PTR>(result));
    if (m_hWnd) ::PostMessageW(m_hWnd, message, wParam, 0);
    else if (m_pCallback) m_pCallback(m_lUserValue, message, wParam, 0);
}

} // namespace vig
