#pragma once
// What reading one status reply from the communication library gives: the one reading of its two
// BDGetStatus calls (the size protocol) for every reader of status replies. Most answers mean the
// same to all of them; the few that the readers take each in its own way are the choices of a
// StatusReading, and each reader has its own named set of them.

#include "comm/portable/BdApiResults.h"
#include "comm/portable/SizeProtocol.h"

#include <cstdint>
#include <optional>

namespace vig {

// A first call that asks for no bytes at all.
enum class EmptySize {
    NoStatus, // the printer had none to give (kFetchNoStatus)
    Failed,   // the library failed (kFetchFailed)
};

// The failure that the library reports apart (kBdReportedApart).
enum class ReportedApart {
    LikeAnyFailure,  // read as any other failure of the library
    BusyAtFirstCall, // kFetchBusyOrNoMemory from the first call; from the second, any failure
    Busy,            // kFetchBusyOrNoMemory from either call
};

// Every other failure that the library answers (a negative result; the first call's
// kBdMoreData is the size protocol's own and no failure).
enum class LibraryFailure {
    PassedOn, // the library's own result
    Failed,   // kFetchFailed
};

struct StatusReading {
    EmptySize emptySize;
    ReportedApart reportedApart;
    LibraryFailure failure;
};

// A monitoring session's poll (PrGetStatus): an empty size is a failure of communication, and the
// failure reported apart is a result of its own, whichever call gives it.
inline constexpr StatusReading kSessionPollReading{EmptySize::Failed, ReportedApart::Busy, LibraryFailure::Failed};
// The status window's thread: the failure reported apart is a result of its own from the first
// call only.
inline constexpr StatusReading kWindowThreadReading{EmptySize::NoStatus, ReportedApart::BusyAtFirstCall,
                                                    LibraryFailure::Failed};
// The one-pass thread of the alert and cartridge dialogs: the library's failures reach the dialog
// as the library gave them.
inline constexpr StatusReading kOnePassReading{EmptySize::NoStatus, ReportedApart::LikeAnyFailure,
                                               LibraryFailure::PassedOn};

// Which of the two calls a trace line is about.
enum class StatusCall { First, Second };

// After the first call, with its result and the size it asked for: the read's result, or nothing
// when the second call is to be made.
std::optional<int> ReadFirstStatusCall(const StatusReading& reading, int result, std::uint32_t asked) noexcept;
// After the second call: how it went and, when it was made, its result; the read's result.
int ReadSecondStatusCall(const StatusReading& reading, SizeStep step, int result) noexcept;

// The whole read: kFetchReady with the reply in `ask`, kFetchNoStatus, kFetchBusyOrNoMemory, or a
// failure as `reading` has it. `call` is the library's BDGetStatus with the channel bound (as
// SizeProtocol takes it); `trace(StatusCall, result)` runs after each call that was made.
template <typename Size, typename Call, typename Trace>
int ReadStatusReply(const StatusReading& reading, SizeProtocol<Size>& ask, Call&& call, Trace&& trace)
{
    const int first = ask.AskSize(call);
    trace(StatusCall::First, first);
    if (const std::optional<int> read = ReadFirstStatusCall(reading, first, ask.Asked())) return *read;
    const SizeStep step = ask.Fetch(call);
    if (step == SizeStep::Fetched) trace(StatusCall::Second, ask.Result());
    return ReadSecondStatusCall(reading, step, ask.Result());
}

} // namespace vig
