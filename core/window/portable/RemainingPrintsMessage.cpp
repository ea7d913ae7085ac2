/*
 * Picks the text from the smaller of the two counts and grades it by size.
 */
#include "window/portable/RemainingPrintsMessage.h"

namespace vig {

namespace {

// 100 or more, 1 to 99, none: for the first count and then for the second.
constexpr unsigned kFirstMany = 30650;
constexpr unsigned kFirstFew = 30651;
constexpr unsigned kFirstNone = 30652;
constexpr unsigned kSecondMany = 30653;
constexpr unsigned kSecondFew = 30654;
constexpr unsigned kSecondNone = 30655;

RemainingPrintsMessage ByCount(int count, unsigned many, unsigned few, unsigned none)
{
    if (count >= 100) return {many, -1};
    if (count >= 1) return {few, count};
    return {none, -1};
}

} // namespace

RemainingPrintsMessage ChooseRemainingPrintsMessage(bool inkLow, int first, int second) noexcept
{
    // Enough ink or an unknown count gives string 0, no text.
    if (!inkLow || first < 0 || second < 0) return {};
    // Equal counts use the first set of texts. Counts 120 and 40 give kSecondFew with the number
    // 40.
    if (first <= second) return ByCount(first, kFirstMany, kFirstFew, kFirstNone);
    return ByCount(second, kSecondMany, kSecondFew, kSecondNone);
}

} // namespace vig
