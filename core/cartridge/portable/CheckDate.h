#pragma once
// The dates of the scheduled cartridge check: the stored date of the last check ("ChipLastCheck",
// written "%04d,%04d,%04d"), the date that stands for today in tests ("DebugSysTimeStr", three
// decimal numbers separated by commas) and the rule that says whether a check is due.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vig {

struct CheckDate {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    bool operator==(const CheckDate&) const = default;
};

// Three decimal numbers separated by commas, blanks around each allowed; nothing when the text
// holds anything else or a number does not fit.
std::optional<CheckDate> ParseCheckDate(std::u16string_view text) noexcept;
// "%04d,%04d,%04d".
std::u16string FormatCheckDate(const CheckDate& date);

// The day's number in a year without a leap day: the day plus the days before its month (January
// 0, February 31, March 59 ... December 334); a month outside 1 to 12 counts no days before it.
int DayNumber(const CheckDate& date) noexcept;

// The RC code asks for no check: it is absent, or not 0 and names no position 0 to 5.
bool RcAsksNoCheck(std::uint32_t rcCode) noexcept;

// Whether the wait dialog checks now, by the nation's schedule (NationTable.h), the status reply's
// RC code (kFieldAbsent when it has none), the stored last check (none when never) and today.
bool IsCheckDue(int schedule, std::uint32_t rcCode, const std::optional<CheckDate>& lastCheck,
                const CheckDate& today) noexcept;

} // namespace vig
