#include "window/portable/RemainingPrintsMessage.h"

#include "portable/ids/StringIds.h"

namespace vig {

namespace {

// The message of 100 or more, of 1 to 99 and of none for one count.
RemainingPrintsMessage ByCount(int count, unsigned many, unsigned few, unsigned none)
{
    if (count >= 100) return {many, -1};
    if (count >= 1) return {few, count};
    return {none, -1};
}

} // namespace

RemainingPrintsMessage ChooseRemainingPrintsMessage(bool inkLow, int first, int second) noexcept
{
    if (!inkLow || first < 0 || second < 0) return {};
    if (first <= second) return ByCount(first, kIdsFirstCountMany, kIdsFirstCountFew, kIdsFirstCountNone);
    return ByCount(second, kIdsSecondCountMany, kIdsSecondCountFew, kIdsSecondCountNone);
}

} // namespace vig
