#include "cartridge/portable/CheckDate.h"

#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/LogoCheck.h"
#include "cartridge/portable/NationTable.h"

#include <array>
#include <cstdio>

namespace vig {

namespace {

constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kWeekDays = 7;
constexpr int kYearDays = 365;
constexpr int kMaxNumber = 99999999;

bool IsSpace(char16_t c) noexcept { return c == u' ' || c == u'\t'; }

// One decimal number at `at`, blanks around it; `at` ends past it.
std::optional<int> ReadNumber(std::u16string_view text, std::size_t& at) noexcept
{
    while (at < text.size() && IsSpace(text[at])) ++at;
    const std::size_t start = at;
    long long value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at] - u'0');
        if (value > kMaxNumber) return std::nullopt;
        ++at;
    }
    if (at == start) return std::nullopt;
    while (at < text.size() && IsSpace(text[at])) ++at;
    return static_cast<int>(value);
}

bool WeeklyDue(const std::optional<CheckDate>& last, const CheckDate& today) noexcept
{
    if (!last) return true;
    if (today.nDay - last->nDay >= kWeekDays) return true;
    if (today.nYear == last->nYear && today.nMonth == last->nMonth) return false;
    const int days = DayNumber(today) - DayNumber(*last);
    if (today.nYear == last->nYear) return days >= kWeekDays;
    // Across years the difference is taken unsigned: a stored date after today counts as long ago.
    const auto apart = static_cast<std::uint32_t>(static_cast<long long>(today.nYear - last->nYear) * kYearDays + days);
    return apart >= static_cast<std::uint32_t>(kWeekDays);
}

bool DailyDue(const std::optional<CheckDate>& last, const CheckDate& today) noexcept
{
    if (!last) return true;
    return !(today.nYear <= last->nYear && today.nMonth <= last->nMonth && today.nDay <= last->nDay);
}

} // namespace

std::optional<CheckDate> ParseCheckDate(std::u16string_view text) noexcept
{
    std::array<int, 3> parts{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != u',') return std::nullopt;
            ++at;
        }
        const std::optional<int> number = ReadNumber(text, at);
        if (!number) return std::nullopt;
        parts[i] = *number;
    }
    if (at != text.size()) return std::nullopt;
    return CheckDate{parts[0], parts[1], parts[2]};
}

std::u16string FormatCheckDate(const CheckDate& date)
{
    char text[48] = {};
    std::snprintf(text, sizeof text, "%04d,%04d,%04d", date.nYear, date.nMonth, date.nDay);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

int DayNumber(const CheckDate& date) noexcept
{
    const bool known = date.nMonth >= 1 && date.nMonth <= 12;
    return date.nDay + (known ? kDaysBeforeMonth[date.nMonth - 1] : 0);
}

bool RcAsksNoCheck(std::uint32_t rcCode) noexcept
{
    return rcCode == kFieldAbsent || (rcCode != 0 && (rcCode & kAllPositions) == 0);
}

bool IsCheckDue(int schedule, std::uint32_t rcCode, const std::optional<CheckDate>& lastCheck,
                const CheckDate& today) noexcept
{
    switch (schedule) {
    case kScheduleWeekly:
        return WeeklyDue(lastCheck, today);
    case kScheduleDaily:
        return DailyDue(lastCheck, today);
    case kScheduleAlways:
        return true;
    default:
        return !RcAsksNoCheck(rcCode);
    }
}

} // namespace vig
