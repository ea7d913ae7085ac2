// The named status numbers stay the classification tables' numbers: every number a table row
// carries has its name, and every name has its row.

#include "status/portable/StatusNumbers.h"
#include "status/portable/StatusTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using vig::kDefaultStatusNo;

// Searches linearly, so the answer does not depend on kStatusNumbers being sorted; the order is
// checked separately in the first test.
bool Named(int statusNo)
{
    return std::find(vig::kStatusNumbers.begin(), vig::kStatusNumbers.end(), statusNo) != vig::kStatusNumbers.end();
}

TEST(StatusNumbers, EveryTableNumberIsNamedAndEveryNameHasItsRow)
{
    // Collects the numbers seen in StatusInfoTable. The first loop must fill it before the loop
    // over the names reads it, or the names would look as if they had no row.
    std::set<int> inInfoTable;
    for (const vig::StatusInfoRow& row : vig::StatusInfoTable()) {
        // The default row is exempt from having a name. As its number never enters the set, adding
        // kDefaultStatusNo to kStatusNumbers would make the later loop report it as having no row.
        if (row.statusNo == kDefaultStatusNo) continue;
        EXPECT_TRUE(Named(row.statusNo)) << "StatusInfo status " << row.statusNo << " has no name";
        inInfoTable.insert(row.statusNo);
    }
    // These numbers are not added to the set: a name carried only by StatusCodeTable still fails
    // the next check.
    for (const vig::StatusCodeRow& row : vig::StatusCodeTable())
        EXPECT_TRUE(Named(row.statusNo)) << "StatusCode status " << row.statusNo << " has no name";
    for (const int statusNo : vig::kStatusNumbers)
        EXPECT_TRUE(inInfoTable.count(statusNo)) << "status " << statusNo << " has no StatusInfo row";
    EXPECT_TRUE(std::is_sorted(vig::kStatusNumbers.begin(), vig::kStatusNumbers.end()));
    // adjacent_find sees only equal neighbours, so it rules out duplicates only together with the
    // sort check above: 3, 5, 3 would pass here but fail there.
    EXPECT_EQ(std::adjacent_find(vig::kStatusNumbers.begin(), vig::kStatusNumbers.end()), vig::kStatusNumbers.end());
}

TEST(StatusNumbers, SimpleAndNotificationNumbersAreTheTablesOwn)
{
    const std::set<int> simple{vig::kSimpleReady,         vig::kSimpleError6,  vig::kSimplePaperJam,
                               vig::kSimpleErrors2And26,  vig::kSimpleInkLow,  vig::kSimpleCartridge,
                               vig::kSimpleCommunicationQuiet, vig::kSimpleError, vig::kSimpleWarning,
                               vig::kSimpleCommunicationReported, vig::kSimpleNone};
    const std::set<int> notify{vig::kNotifyReady, vig::kNotifyInkLow, vig::kNotifyCommunicationQuiet,
                               vig::kNotifyError, vig::kNotifyCommunicationReported, vig::kNotifyWarning,
                               vig::kNotifyNone};
    // Rows may share a number, and the sets fold repeats. Comparing whole sets then works both
    // ways: a table number missing from the list above fails, and so does a listed constant that
    // no row carries.
    std::set<int> simpleInTable;
    std::set<int> notifyInTable;
    for (const vig::StatusInfoRow& row : vig::StatusInfoTable()) {
        simpleInTable.insert(row.simpleStatusNo);
        notifyInTable.insert(row.notifyNo);
    }
    EXPECT_EQ(simple, simpleInTable);
    EXPECT_EQ(notify, notifyInTable);
}

TEST(StatusNumbers, NamesMeanTheirRows)
{
    // Spot checks of names whose meaning other code relies on.
    struct Case {
        int statusNo;
        int simple;
        int notify;
    } cases[] = {
        {vig::kStatusReady, vig::kSimpleReady, vig::kNotifyReady},
        {vig::kStatusPaperJam, vig::kSimplePaperJam, vig::kNotifyError},
        {vig::kStatusInkLow, vig::kSimpleInkLow, vig::kNotifyInkLow},
        {vig::kStatusWarning20, vig::kSimpleWarning, vig::kNotifyWarning},
        {vig::kStatusCommunicationQuiet, vig::kSimpleCommunicationQuiet, vig::kNotifyCommunicationQuiet},
        {vig::kStatusCommunicationReported, vig::kSimpleCommunicationReported, vig::kNotifyCommunicationReported},
        {vig::kStatusOffline, vig::kSimpleError, vig::kNotifyError},
    };
    for (const Case& c : cases) {
        const auto rows = vig::StatusInfoTable();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const vig::StatusInfoRow& r) {
            // The format must match as well as the number, so a row with the same number under
            // another format does not satisfy the case.
            return r.format == vig::kFormatStatusReply && r.statusNo == c.statusNo;
        });
        // ASSERT rather than EXPECT, because the next lines dereference row, which must not be the
        // end iterator.
        ASSERT_NE(row, rows.end()) << c.statusNo;
        EXPECT_EQ(row->simpleStatusNo, c.simple) << c.statusNo;
        EXPECT_EQ(row->notifyNo, c.notify) << c.statusNo;
    }
}

} // namespace
