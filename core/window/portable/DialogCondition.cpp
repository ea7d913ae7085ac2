/*
 * Picks the status window's next layout by matching the current facts against an ordered table.
 * ConditionCode packs the job situation and the error flag into one number, and ChooseDialogType
 * walks the rows until Applies accepts one.
 */
#include "window/portable/DialogCondition.h"

#include <array>

namespace vig {

namespace {

// Where rows overlap, the stricter one must stand first. Type 4 with a waiting error stays 4 while
// the status is the same; otherwise the next row gives 1. Type 3 matches neither and reaches the
// last row, which gives 2.
constexpr std::array<ConditionRow, 14> kConditionTable = {{
    {2, kConditionWaitingNormal | kRequireAutoHide, 4},
    {3, kConditionWaitingNormal | kRequireAutoHide, 4},
    {4, kConditionWaitingNormal, 4},
    {4, kConditionWaitingError | kRequireSameStatus, 4},
    {4, kConditionWaitingError, 1},
    {1, kConditionWaitingError, 1},
    {kAnyDialogType, kConditionReadyNormal | kRequireAutoHide | kRequireHelpWindow, 4},
    {kAnyDialogType, kConditionReadyNormal | kRequireAutoHide, kCloseDialog},
    {kAnyDialogType, kConditionReadyNormal, 2},
    {kAnyDialogType, kConditionReadyError, 2},
    {kAnyDialogType, kConditionPrintingNormal, 3},
    {kAnyDialogType, kConditionPrintingError, 1},
    {kAnyDialogType, kConditionWaitingNormal, 2},
    {kAnyDialogType, kConditionWaitingError, 2},
}};

// The low 16 bits are the condition code, the bits above them requirements: 0x10101 is compared as
// 0x101 and separately asks for autoHide.
constexpr std::uint32_t kConditionBits = 0xFFFF;

bool Applies(const ConditionRow& row, const ConditionFacts& facts)
{
    if (row.currentType != kAnyDialogType && row.currentType != facts.currentType) return false;
    if ((row.condition & kConditionBits) != facts.condition) return false;
    if ((row.condition & kRequireAutoHide) && !facts.autoHide) return false;
    if ((row.condition & kRequireSameStatus) && !facts.sameStatus) return false;
    if ((row.condition & kRequireHelpWindow) && !facts.helpWindow) return false;
    return true;
}

} // namespace

std::span<const ConditionRow> ConditionTable() { return kConditionTable; }

std::uint32_t ConditionCode(bool error, JobSituation job)
{
    const std::uint32_t kind = job == JobSituation::Printing ? 0x200 : job == JobSituation::Ready ? 0x100 : 0x400;
    return kind | (error ? 2u : 1u);
}

ConditionChoice ChooseDialogType(const ConditionFacts& facts)
{
    for (std::size_t i = 0; i < kConditionTable.size(); ++i) {
        if (Applies(kConditionTable[i], facts))
            return {static_cast<std::ptrdiff_t>(i), kConditionTable[i].newType};
    }
    return {-1, facts.currentType};
}

} // namespace vig
