#pragma once
// The results of the library's functions. Counts and lengths are 0 or more; failures are negative.

namespace vigsim::bdapi {

inline constexpr int kOk = 0;
inline constexpr int kNotInitialized = -1;    // BDInitialize has not been called (or released again)
inline constexpr int kBadArgument = -2;       // null name or size pointer, kind not 0 or 1, bad count
inline constexpr int kUnknownPrinter = -3;    // the name is not in the mapping file, or its entry is bad
inline constexpr int kBufferTooSmall = -4;    // no buffer, or too small: *size holds the size needed
inline constexpr int kBadHandle = -5;         // no channel open under that handle
inline constexpr int kNoChannel = -6;         // the printer does not offer that channel (any more)
inline constexpr int kUnreachable = -7;       // nothing listens there: the printer is off or absent
inline constexpr int kTimedOut = -8;          // the printer did not answer within the time-out
inline constexpr int kProtocol = -9;          // the connection broke, or the answer was no answer
inline constexpr int kNothingReceived = -10;  // BDReceive: no reply within the time-out, or cancelled
inline constexpr int kTooManyChannels = -11;  // the handle table is full
inline constexpr int kNotSupported = -12;     // BDSetOption, BDGetOption
inline constexpr int kBusy = -17;             // the printer said it is busy (a failure reported apart)

} // namespace vigsim::bdapi
