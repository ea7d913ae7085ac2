#pragma once
// The results of the communication library that this library acts on, and the results its binding
// and channels give besides the library's own. Byte-only, so that portable code can name them.

namespace vig {

// The library's own.
inline constexpr int kBdMoreData = -4;        // no buffer, or too small: the size it needs is in *size
inline constexpr int kBdNothingReceived = -10; // BDReceive: no reply within the time-out
inline constexpr int kBdReportedApart = -17;  // BDGetStatus: a failure that callers report apart

// The binding's own.
inline constexpr int kBdNoBase = -15;    // a call on a handle without the process-wide binding
inline constexpr int kBdException = -99; // the call raised a structured exception inside the library

// A command channel's own.
inline constexpr int kCmdNoChannel = -16;       // no channel is open on the object
inline constexpr int kCmdNotOnThisChannel = -1; // the operation is not possible on the open channel

// Opening a status channel, as posted with WM_RESULT_BDSTCHANNEL when it fails.
inline constexpr int kChannelOpened = 1;
inline constexpr int kChannelNotOpened = 0; // a channel was chosen but did not open
inline constexpr int kNoStatusChannel = -1; // the printer offers no status channel

// Fetching a status reply (the status threads, and the poll of a monitoring session).
inline constexpr int kFetchReady = 1;           // a status reply is there
inline constexpr int kFetchNoStatus = 0;        // the printer had none
inline constexpr int kFetchFailed = -1;         // the library failed, or no channel is open
inline constexpr int kFetchBusyOrNoMemory = -2; // a failure reported apart, or no room for the reply

// A status thread's pass before it fetches, as posted with WM_RESULT_BDDEVICEID: the model check,
// or what the printing side's communication state ("ComStatus") says while a job prints.
inline constexpr int kPassGoesOn = 1;        // the model matches, or a stored reply is ready
inline constexpr int kPassNothingNew = 0;    // a state that tells nothing yet
inline constexpr int kPassNoModel = -1;      // no model in the device ID; state 0
inline constexpr int kPassOtherModel = -2;   // another model; state 3
inline constexpr int kPassComReported = -3;  // state 4: communication failed, reported
inline constexpr int kPassOffline = -4;      // state 5: the spooler has the printer offline

} // namespace vig
