// The condition table: which layout a status gives, and when the window closes.

#include "window/portable/DialogCondition.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using vig::JobSituation;

// Each situation is checked as a pair, since the first argument is the error flag: false gives the
// Normal code and true the Error code.
TEST(DialogCondition, ConditionCodesCombineTheJobAndTheError)
{
    EXPECT_EQ(vig::ConditionCode(false, JobSituation::Ready), vig::kConditionReadyNormal);
    EXPECT_EQ(vig::ConditionCode(true, JobSituation::Ready), vig::kConditionReadyError);
    EXPECT_EQ(vig::ConditionCode(false, JobSituation::Printing), vig::kConditionPrintingNormal);
    EXPECT_EQ(vig::ConditionCode(true, JobSituation::Printing), vig::kConditionPrintingError);
    EXPECT_EQ(vig::ConditionCode(false, JobSituation::Waiting), vig::kConditionWaitingNormal);
    EXPECT_EQ(vig::ConditionCode(true, JobSituation::Waiting), vig::kConditionWaitingError);
}

TEST(DialogCondition, TheFirstApplyingRowGivesTheNewType)
{
    // Earlier rows win, so cases may differ by a single flag. Type 4 with 0x402 stops at row 3 and
    // stays 4 when the error is the same, but goes on to row 4 and becomes 1 when it is new.
    const struct {
        const char* what;
        int type;
        std::uint32_t condition;
        bool autoHide, same, help;
        std::ptrdiff_t row;
        int newType;
    } cases[] = {
        {"detail, waiting, may hide: hidden", 2, 0x401, true, false, false, 0, 4},
        {"progress, waiting, may hide: hidden", 3, 0x401, true, false, false, 1, 4},
        {"hidden stays hidden while waiting", 4, 0x401, false, false, false, 2, 4},
        {"hidden, the same waiting error: stays hidden", 4, 0x402, false, true, false, 3, 4},
        {"hidden, a new waiting error: pop-up", 4, 0x402, false, false, false, 4, 1},
        {"pop-up keeps a waiting error", 1, 0x402, false, true, false, 5, 1},
        {"ready, may hide, help open: hidden", 2, 0x101, true, false, true, 6, 4},
        {"ready, may hide: closes", 1, 0x101, true, false, false, 7, 0},
        {"ready, started by the user: detail", 3, 0x101, false, false, true, 8, 2},
        {"ready with an error: detail", 4, 0x102, true, true, true, 9, 2},
        {"printing: progress", 1, 0x201, true, false, false, 10, 3},
        {"printing with an error: pop-up", 4, 0x202, false, false, false, 11, 1},
        {"detail, waiting, user started: stays detail", 2, 0x401, false, false, false, 12, 2},
        {"detail, waiting error: detail", 2, 0x402, false, true, false, 13, 2},
        {"progress, waiting error: detail", 3, 0x402, true, true, true, 13, 2},
        {"pop-up, waiting normal, may hide: detail", 1, 0x401, true, false, false, 12, 2},
    };
    // Sixteen cases end in fourteen different rows, because rows 12 and 13 are reached twice. The
    // set drops the repeats, so a row added to the table without a case here makes the size check
    // fail.
    std::set<std::ptrdiff_t> reached;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The braces are filled by position. The last three values are plain bools, so swapping
        // two of them still compiles and only a wrong row would show it.
        const vig::ConditionChoice choice = vig::ChooseDialogType({c.type, c.condition, c.autoHide, c.same, c.help});
        EXPECT_EQ(choice.row, c.row);
        EXPECT_EQ(choice.newType, c.newType);
        reached.insert(choice.row);
    }
    EXPECT_EQ(reached.size(), vig::ConditionTable().size()) << "every row is reachable";
}

TEST(DialogCondition, AConditionOutsideTheTableKeepsTheType)
{
    // No row matches 0x801, even with all three flags set. Row -1 reports that and the given type
    // comes back, so the row must be checked before it serves as an index.
    const vig::ConditionChoice choice = vig::ChooseDialogType({3, 0x801, true, true, true});
    EXPECT_EQ(choice.row, -1);
    EXPECT_EQ(choice.newType, 3);
}

} // namespace
