// The twelve functions of the communication library, as the status monitor calls them (WINAPI,
// exported by name through BDAPI.def). README.md gives their arguments and results. On channel 0x4,
// BDSend and BDReceive carry SNMP datagrams instead of commands over the printer's connection.

#include "BdResults.h"
#include "Channels.h"
#include "FaultHook.h"
#include "Settings.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

using namespace vigsim;
using namespace vigsim::bdapi;
using wire::Le32;
using wire::Op;
using wire::Outcome;

// BDReceive waits for the printer up to its time-out argument, and this much longer for the
// connection and the answer itself.
constexpr std::uint32_t kReceiveMarginMs = 1000;
// More entries than any printer offers: the answer is no channel list.
constexpr std::size_t kMaxChannelEntries = 64;

net::Deadline DeadlineAfter(std::uint32_t ms) { return net::DeadlineIn(std::chrono::milliseconds(ms)); }

// Turns a printer's refusal into a result for the caller. Outcomes without a case of their own
// become kProtocol, so callers must deal with Ok and Nothing before they come here.
int OutcomeError(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Busy: return kBusy;
    case Outcome::NoChannel:
    case Outcome::NotOpen: return kNoChannel;
    default: return kProtocol;
    }
}

bool ValidKind(int kind) { return kind == kKindPort || kind == kKindPrinter; }

// Hands bytes to the caller: without a buffer, or with one too small, only the size (kBufferTooSmall).
// A text gets a terminating zero when the buffer has room for it.
int Deliver(const std::vector<std::uint8_t>& bytes, void* buffer, DWORD* size, bool text)
{
    const auto needed = static_cast<DWORD>(bytes.size());
    // With 30 bytes to deliver and *size at 10, the buffer stays untouched and *size becomes 30,
    // so the caller can allocate that much and call again.
    if (buffer == nullptr || *size < needed) {
        *size = needed;
        return kBufferTooSmall;
    }
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    // The terminator is not counted in the size or the result, and a buffer of exactly the text's
    // length goes without one.
    if (text && *size > needed) static_cast<char*>(buffer)[needed] = '\0';
    *size = needed;
    return static_cast<int>(needed);
}

// One request that names a printer and needs no channel.
int AskPrinter(int kind, const char* name, Op op, std::vector<std::uint8_t>& answerBytes)
{
    if (!Channels::Instance().Initialized()) return kNotInitialized;
    if (name == nullptr || !ValidKind(kind)) return kBadArgument;
    const std::optional<wire::Endpoint> endpoint = FindPrinter(kind, name);
    if (!endpoint) return kUnknownPrinter;
    // The connection lives for this one call, so open channels neither wait for it nor lose their
    // own.
    PrinterLink link(*endpoint);
    LinkAnswer answer = link.Exchange(op, {}, DeadlineAfter(CallTimeoutMs()), nullptr);
    if (answer.error != 0) return answer.error;
    // Nothing to report counts as an empty answer, which the caller gets as a size of 0.
    if (answer.outcome == Outcome::Nothing) answer.payload.clear();
    else if (answer.outcome != Outcome::Ok) return OutcomeError(answer.outcome);
    answerBytes = std::move(answer.payload);
    return kOk;
}

// Opens the channel on the channel's connection when that connection is new.
int Bind(OpenChannel& channel, net::Deadline deadline, const std::atomic<bool>* stop)
{
    // A failed exchange drops the connection, and a new one knows nothing of the channel, so the
    // flag must fall with it. This is how a handle survives a printer that was switched off and
    // on.
    if (!channel.link.Connected()) channel.bound = false;
    if (channel.bound) return kOk;
    const LinkAnswer open = channel.link.Exchange(Op::Open, Le32(channel.channel), deadline, stop);
    if (open.error != 0) return open.error;
    if (open.outcome != Outcome::Ok) {
        // A connection without its channel is not kept; the next call connects and asks again.
        channel.link.Disconnect();
        return OutcomeError(open.outcome);
    }
    channel.bound = true;
    return kOk;
}

// Sends one request on the channel, opening it first where needed. Both steps share one deadline,
// so a reconnect does not lengthen the call. The caller must hold the channel's mutex.
LinkAnswer ChannelRequest(OpenChannel& channel, Op op, std::span<const std::uint8_t> payload, net::Deadline deadline,
                          const std::atomic<bool>* stop)
{
    LinkAnswer answer;
    answer.error = Bind(channel, deadline, stop);
    return answer.error != kOk ? answer : channel.link.Exchange(op, payload, deadline, stop);
}

// Looks a handle up for one call. The shared pointer keeps the channel alive even when another
// thread closes the handle meanwhile. A null result comes with error set; kNotInitialized goes
// before kBadHandle, so an old handle reports the former after the last release.
std::shared_ptr<OpenChannel> FindOpen(int handle, int& error)
{
    error = kOk;
    if (!Channels::Instance().Initialized()) error = kNotInitialized;
    std::shared_ptr<OpenChannel> channel = error == kOk ? Channels::Instance().Find(handle) : nullptr;
    if (error == kOk && channel == nullptr) error = kBadHandle;
    return channel;
}

} // namespace

extern "C" {

int WINAPI BDInitialize()
{
    FaultIfAsked(L"BDInitialize");
    return Channels::Instance().Initialize();
}

int WINAPI BDRelease()
{
    FaultIfAsked(L"BDRelease");
    return Channels::Instance().Release();
}

int WINAPI BDGetDeviceID(int kind, const char* name, char* buffer, DWORD* size)
{
    FaultIfAsked(L"BDGetDeviceID");
    if (size == nullptr) return kBadArgument;
    std::vector<std::uint8_t> id;
    const int result = AskPrinter(kind, name, Op::DeviceId, id);
    return result != kOk ? result : Deliver(id, buffer, size, true);
}

int WINAPI BDGetAvailableChannel(int kind, const char* name, BYTE* buffer, DWORD* size)
{
    FaultIfAsked(L"BDGetAvailableChannel");
    if (size == nullptr) return kBadArgument;
    std::vector<std::uint8_t> list;
    const int result = AskPrinter(kind, name, Op::Channels, list);
    if (result != kOk) return result;
    // Each entry takes 8 bytes, so a list has at most 512 bytes and no broken entry at its end.
    if (list.size() % 8 != 0 || list.size() > 8 * kMaxChannelEntries) return kProtocol;
    const int delivered = Deliver(list, buffer, size, false);
    // The size is told in bytes but the result in entries: a list of 16 bytes returns 2. Errors
    // must pass undivided, since -4 / 8 would be 0, an empty list.
    return delivered < 0 ? delivered : delivered / 8;
}

int WINAPI BDOpenChannel(int kind, const char* name, DWORD channel)
{
    FaultIfAsked(L"BDOpenChannel");
    if (!Channels::Instance().Initialized()) return kNotInitialized;
    if (name == nullptr || !ValidKind(kind)) return kBadArgument;
    const std::optional<wire::Endpoint> endpoint = FindPrinter(kind, name);
    if (!endpoint) return kUnknownPrinter;
    const std::uint32_t timeout = CallTimeoutMs();
    // The time-out is fixed for the life of the handle; a later edit of the mapping file does not
    // reach it.
    auto open = std::make_shared<OpenChannel>(*endpoint, channel, timeout);
    // The printer must be there and offer the channel now; later calls reconnect by themselves.
    const int bound = Bind(*open, DeadlineAfter(timeout), nullptr);
    return bound != kOk ? bound : Channels::Instance().Add(std::move(open));
}

int WINAPI BDCloseChannel(int handle)
{
    FaultIfAsked(L"BDCloseChannel");
    if (!Channels::Instance().Initialized()) return kNotInitialized;
    // Taken out of the table first, so that no new call finds the handle; a call already running
    // still holds its own pointer.
    const std::shared_ptr<OpenChannel> channel = Channels::Instance().Remove(handle);
    if (channel == nullptr) return kBadHandle;
    channel->cancel = true;
    channel->closing = true;
    // Waits until a running call has left the connection, because two exchanges must not mix on
    // it.
    std::lock_guard lock(channel->mutex);
    if (channel->link.Connected() && channel->bound) {
        // A silent printer holds up the close for a second at most: a time-out of 2000 gives 1000,
        // one of 100 gives 100. The answer is ignored, as the handle is gone either way.
        const std::uint32_t wait = std::min<std::uint32_t>(channel->timeoutMs, 1000);
        channel->link.Exchange(Op::Close, {}, DeadlineAfter(wait), nullptr);
    }
    channel->link.Disconnect();
    channel->datagrams.Close();
    return kOk;
}

// Options are refused before the arguments or the initialisation are looked at.
int WINAPI BDSetOption(int, DWORD, void*, DWORD)
{
    FaultIfAsked(L"BDSetOption");
    return kNotSupported;
}

int WINAPI BDGetOption(int, DWORD, void*, DWORD*)
{
    FaultIfAsked(L"BDGetOption");
    return kNotSupported;
}

int WINAPI BDReceiveCancel(int handle)
{
    FaultIfAsked(L"BDReceiveCancel");
    int error = kOk;
    const std::shared_ptr<OpenChannel> channel = FindOpen(handle, error);
    if (channel == nullptr) return error;
    // The flag is set without the mutex, which a waiting BDReceive holds until its wait ends.
    channel->cancel = true;
    // A reply already fetched (by a call without a buffer) is dropped as well, unless a call runs.
    if (channel->mutex.try_lock()) {
        channel->received.reset();
        channel->mutex.unlock();
    }
    return kOk;
}

int WINAPI BDGetStatus(int handle, BYTE* buffer, DWORD* size)
{
    FaultIfAsked(L"BDGetStatus");
    int error = kOk;
    const std::shared_ptr<OpenChannel> channel = FindOpen(handle, error);
    if (channel == nullptr) return error;
    if (size == nullptr) return kBadArgument;
    std::lock_guard lock(channel->mutex);
    // A call without a buffer always asks the printer; the next call with a buffer gets that reply.
    if (buffer == nullptr || !channel->status) {
        // Drops the old reply before asking, so a failed request leaves nothing stale for the next
        // call.
        channel->status.reset();
        LinkAnswer answer = ChannelRequest(*channel, Op::Status, {}, DeadlineAfter(channel->timeoutMs), &channel->closing);
        if (answer.error != 0) return answer.error;
        if (answer.outcome == Outcome::Nothing) return 0;
        if (answer.outcome != Outcome::Ok) return OutcomeError(answer.outcome);
        if (answer.payload.empty()) return 0;
        channel->status = std::move(answer.payload);
    }
    const int result = Deliver(*channel->status, buffer, size, false);
    // Kept after kBufferTooSmall, so that a retry gets the same reply; dropped once delivered.
    if (result >= 0) channel->status.reset();
    return result;
}

int WINAPI BDReceive(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs)
{
    FaultIfAsked(L"BDReceive");
    int error = kOk;
    const std::shared_ptr<OpenChannel> channel = FindOpen(handle, error);
    if (channel == nullptr) return error;
    if (size == nullptr) return kBadArgument;
    std::lock_guard lock(channel->mutex);
    if (buffer == nullptr || !channel->received) {
        channel->received.reset();
        // Forgets a cancel that came before this call; only a channel already closing keeps the
        // flag set.
        channel->cancel = channel->closing.load();
        const std::uint32_t wait = std::min<std::uint32_t>(timeoutMs, wire::kMaxReceiveWaitMs);
        if (channel->channel == kDatagramChannel) {
            std::vector<std::uint8_t> datagram;
            const int got = channel->datagrams.Receive(datagram, DeadlineAfter(wait), &channel->cancel);
            if (got != kOk) return got;
            channel->received = std::move(datagram);
        } else {
            // The printer is told the caller's wait, and the exchange gets 1000 ms more: for 500
            // the deadline is 1500. The margin lets the printer's own "nothing" arrive before the
            // connection is given up.
            LinkAnswer answer = ChannelRequest(*channel, Op::Receive, Le32(wait), DeadlineAfter(wait + kReceiveMarginMs),
                                               &channel->cancel);
            // A time-out here has cost the connection, yet the caller sees only that nothing came;
            // the next request reconnects.
            if (answer.error == kTimedOut) return kNothingReceived;
            if (answer.error != 0) return answer.error;
            if (answer.outcome == Outcome::Nothing) return kNothingReceived;
            if (answer.outcome != Outcome::Ok) return OutcomeError(answer.outcome);
            channel->received = std::move(answer.payload);
        }
    }
    const int result = Deliver(*channel->received, buffer, size, false);
    if (result >= 0) channel->received.reset();
    return result;
}

int WINAPI BDSend(int handle, const BYTE* bytes, DWORD count)
{
    FaultIfAsked(L"BDSend");
    int error = kOk;
    const std::shared_ptr<OpenChannel> channel = FindOpen(handle, error);
    if (channel == nullptr) return error;
    if (bytes == nullptr || count == 0 || count > wire::kMaxPayload) return kBadArgument;
    std::lock_guard lock(channel->mutex);
    if (channel->channel == kDatagramChannel) {
        const int sent = channel->datagrams.Send(std::span<const std::uint8_t>(bytes, count));
        return sent != kOk ? sent : static_cast<int>(count);
    }
    // Only Ok counts as sent; even Nothing ends as kProtocol through OutcomeError.
    const LinkAnswer answer = ChannelRequest(*channel, Op::Send, std::span<const std::uint8_t>(bytes, count),
                                             DeadlineAfter(channel->timeoutMs), &channel->closing);
    if (answer.error != 0) return answer.error;
    if (answer.outcome != Outcome::Ok) return OutcomeError(answer.outcome);
    return static_cast<int>(count);
}

} // extern "C"
