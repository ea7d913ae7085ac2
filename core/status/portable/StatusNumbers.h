#pragma once
// The status numbers by name: the real status numbers of the StatusInfo table (StatusTables.cpp)
// and the ones forced into a status object, the simple status numbers and the notification numbers
// of its rows. Named after what leads to them (printer state, error code, ink level, warning).

#include <array>

namespace vig {

// Real status numbers.
inline constexpr int kStatusReady = 1;                   // printer state 4
inline constexpr int kStatusInkEnd = 2;                  // error 5, an ink at level 0
inline constexpr int kStatusError6 = 5;                  // error 6
inline constexpr int kStatusPaperJam = 6;                // error 4
inline constexpr int kStatusOtherError = 9;              // an error code without a row of its own
inline constexpr int kStatusState7 = 10;                 // printer state 7
inline constexpr int kStatusBusy = 11;                   // printer states 2 and 3 (printing)
inline constexpr int kStatusError0 = 14;                 // error 0
inline constexpr int kStatusOtherModel = 16;             // forced: another model, or communication state 3
inline constexpr int kStatusUnreached17 = 17;            // a row that no state and no forced status leads to
inline constexpr int kStatusError1 = 18;                 // error 1
inline constexpr int kStatusSetup = 19;                  // printer state 8: the setup utility can help
inline constexpr int kStatusInkLow = 20;                 // warnings 0x10 to 0x15
inline constexpr int kStatusCommunicationQuiet = 21;     // forced; also state 0 without an error or warning
inline constexpr int kStatusCommunicationReported = 22;  // forced while communication errors are reported
inline constexpr int kStatusNoCartridge = 25;            // error 5, an ink at level 0xFF (not available)
inline constexpr int kStatusError18 = 30;                // error 18
inline constexpr int kStatusError16 = 31;                // error 16
inline constexpr int kStatusWarning20 = 32;              // warning 0x20
inline constexpr int kStatusError2 = 34;                 // error 2
inline constexpr int kStatusError26 = 43;                // error 26
inline constexpr int kStatusState10 = 58;                // printer state 10
inline constexpr int kStatusOffline = 59;                // forced: the spooler has the printer offline
inline constexpr int kStatusReplaceCartridge = 60;       // error 5, an ink at level 0xFE (replace, wrong)
inline constexpr int kStatusUnrecognisedCartridge = 61;  // error 5, an ink at level 0xFD
inline constexpr int kStatusError42 = 62;                // error 42
inline constexpr int kStatusError41 = 67;                // error 41
inline constexpr int kStatusError55 = 68;                // error 55
inline constexpr int kStatusSearching = 1000;            // forced: the status is still being searched

// Every real status number above, in increasing order.
inline constexpr std::array kStatusNumbers{
    kStatusReady,        kStatusInkEnd,        kStatusError6,        kStatusPaperJam,
    kStatusOtherError,   kStatusState7,        kStatusBusy,          kStatusError0,
    kStatusOtherModel,   kStatusUnreached17,   kStatusError1,        kStatusSetup,
    kStatusInkLow,       kStatusCommunicationQuiet, kStatusCommunicationReported, kStatusNoCartridge,
    kStatusError18,      kStatusError16,       kStatusWarning20,     kStatusError2,
    kStatusError26,      kStatusState10,       kStatusOffline,       kStatusReplaceCartridge,
    kStatusUnrecognisedCartridge, kStatusError42, kStatusError41,    kStatusError55,
    kStatusSearching,
};

// Simple status numbers.
inline constexpr int kSimpleReady = 1;
inline constexpr int kSimpleError6 = 3;
inline constexpr int kSimplePaperJam = 5;
inline constexpr int kSimpleErrors2And26 = 6;
inline constexpr int kSimpleInkLow = 9;
inline constexpr int kSimpleCartridge = 10;
inline constexpr int kSimpleCommunicationQuiet = 11;
inline constexpr int kSimpleError = 12;
inline constexpr int kSimpleWarning = 13;
inline constexpr int kSimpleCommunicationReported = 14;
inline constexpr int kSimpleNone = 999;

// Notification numbers: the "Notify" value names ("%03d") of a printer's key.
inline constexpr int kNotifyReady = 1;
inline constexpr int kNotifyInkLow = 9;
inline constexpr int kNotifyCommunicationQuiet = 11;
inline constexpr int kNotifyError = 12;
inline constexpr int kNotifyCommunicationReported = 14;
inline constexpr int kNotifyWarning = 501;
inline constexpr int kNotifyNone = 999;

} // namespace vig
