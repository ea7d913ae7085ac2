#pragma once
// Which layout the status window takes for a status, or whether it closes: the condition table,
// read in order, first applying row wins. Byte-only, so it is tested natively as a table.

#include "status/portable/StatusNumbers.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

// Conditions: ready, printing or waiting (a job is listed but not printing), normal or error.
inline constexpr std::uint32_t kConditionReadyNormal = 0x101;
inline constexpr std::uint32_t kConditionReadyError = 0x102;
inline constexpr std::uint32_t kConditionPrintingNormal = 0x201;
inline constexpr std::uint32_t kConditionPrintingError = 0x202;
inline constexpr std::uint32_t kConditionWaitingNormal = 0x401;
inline constexpr std::uint32_t kConditionWaitingError = 0x402;

// What a row may require besides its condition.
inline constexpr std::uint32_t kRequireAutoHide = 0x10000;
inline constexpr std::uint32_t kRequireSameStatus = 0x20000;
inline constexpr std::uint32_t kRequireHelpWindow = 0x100000;

// A row's current type: any.
inline constexpr int kAnyDialogType = -1;
// A row's new type: the window closes.
inline constexpr int kCloseDialog = 0;

struct ConditionRow {
    int currentType;         // 1 to 4, or kAnyDialogType
    std::uint32_t condition; // condition code plus requirement bits
    int newType;             // 1 to 4, or kCloseDialog
};

std::span<const ConditionRow> ConditionTable();

enum class JobSituation { Ready, Printing, Waiting };

// error ? 2 : 1, plus 0x100 ready, 0x200 printing, 0x400 waiting.
std::uint32_t ConditionCode(bool error, JobSituation job);

struct ConditionFacts {
    int currentType = 0;
    std::uint32_t condition = 0;
    bool autoHide = false;   // the window may hide or close by itself
    bool sameStatus = false; // the status number equals the previous record's
    bool helpWindow = false; // a help window of the status window is open
};

struct ConditionChoice {
    std::ptrdiff_t row = -1; // the applying row, -1 when none applies
    int newType = 0;         // that row's new type; the current type when none applies
};

ConditionChoice ChooseDialogType(const ConditionFacts& facts);

// Whether an error status holds back a waiting job: every one but ink low (20), no answer (21) and
// warning 32. Such an error reaches an open wait dialog and stops the double-sided hand-over.
constexpr bool HoldsWaitingJob(int statusNumber)
{
    return statusNumber != kStatusInkLow && statusNumber != kStatusCommunicationQuiet &&
           statusNumber != kStatusWarning20;
}

// Whether the window stays in sight beside a double-sided dialog: ink low (20) and warning 32.
constexpr bool StaysBesideWaitDialog(int statusNumber)
{
    return statusNumber == kStatusInkLow || statusNumber == kStatusWarning20;
}

} // namespace vig
