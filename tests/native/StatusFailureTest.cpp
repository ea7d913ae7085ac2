// What a failed status read shows, and the grace after a detail window opens during which it shows
// that the status is being searched.

#include "window/portable/CommErrGrace.h"
#include "window/portable/FailureStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureStatus, TheResultNamesItsStatusElseTheSpoolerThenTheModelDecide)
{
    const struct {
        const char* what;
        int result;
        bool offline, reportErrors;
        int status;
        bool offlineAsked;
    } cases[] = {
        {"another model", -2, true, true, 16, false},
        {"communication failure reported", -3, false, false, 22, false},
        {"offline by the printing side", -4, false, false, 59, false},
        {"no model, spooler offline", -1, true, false, 59, true},
        {"no model, errors reported", -1, false, true, 22, true},
        {"no model, errors not reported", -1, false, false, 21, true},
        {"channel not opened", 0, false, false, 21, true},
        {"a registry read that failed, offline", -1, true, true, 59, true},
        {"the library's exception", -99, false, true, 22, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        const int status = vig::StatusOfFailure(c.result, c.reportErrors, [&] {
            asked = true;
            return c.offline;
        });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(asked, c.offlineAsked) << "the spooler is asked only when the result names no status";
    }
}

TEST(FailureStatus, OnlyOtherModelAndCommunicationFailuresShowNoInk)
{
    for (int status : {16, 21, 22}) EXPECT_TRUE(vig::ShowsNoInk(status)) << status;
    for (int status : {1, 6, 20, 59, 1000}) EXPECT_FALSE(vig::ShowsNoInk(status)) << status;
}

TEST(CommErrGrace, OnlyADetailWindowWithATimeStartsInTheGraceAndOtherLayoutsEndIt)
{
    const struct {
        int type, ms;
        bool grace;
    } starts[] = {{2, 3000, true}, {2, 0, false}, {1, 3000, false}, {3, 3000, false}, {4, 3000, false}, {2, -1, true}};
    for (const auto& c : starts) EXPECT_EQ(vig::CommErrGraceAtStart(c.type, c.ms), c.grace) << c.type << " " << c.ms;
    EXPECT_FALSE(vig::CommErrGraceEndsOn(2));
    for (int type : {1, 3, 4}) EXPECT_TRUE(vig::CommErrGraceEndsOn(type)) << type;
}

TEST(CommErrGrace, AFailureDuringTheGraceShowsTheSearch)
{
    for (int status : {16, 21, 22, 59}) {
        EXPECT_EQ(vig::StatusDuringGrace(status, false), 1000) << status;
        EXPECT_EQ(vig::StatusDuringGrace(status, true), status) << status;
    }
}

} // namespace
