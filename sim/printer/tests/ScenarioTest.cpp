/*
 * Tests LoadScenario on texts held in memory: what it keeps from a good scenario, how it reports a
 * bad one, and that checking has no effect on the printers passed in. The tests share one
 * two-printer set built afresh on each call, and the bad texts run as a table of parameters.
 */
#include "control/Scenario.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

PrinterSet ReferencePrinters()
{
    PrinterSet set;
    set.printers.push_back(MakePrinter("local", 9101, false));
    set.printers.push_back(MakePrinter("net", 9102, true));
    return set;
}

TEST(Scenario, KeepsCommandsWithTheirLineNumbers)
{
    const PrinterSet printers = ReferencePrinters();
    Scenario scenario;
    std::string error;
    // Numbers count from 1 and include skipped lines. The two comments and the blank line are
    // dropped, so the four commands keep numbers 3, 4, 5 and 7, and the waits add up to 1500 + 500
    // = 2000.
    ASSERT_TRUE(LoadScenario("t.scn", "# comment\r\n\r\nprinter net\r\nset state 3\nwait 1500\n  # indented\nwait 500",
                             printers, scenario, error))
        << error;
    ASSERT_EQ(scenario.lines.size(), 4u);
    EXPECT_EQ(scenario.lines[0].number, 3u);
    EXPECT_EQ(scenario.lines[0].text, "printer net");
    EXPECT_EQ(scenario.lines[3].number, 7u);
    EXPECT_EQ(scenario.totalWaitMs, 2000u);
    EXPECT_EQ(scenario.name, "t.scn");
}

TEST(Scenario, CheckingLeavesThePrintersAlone)
{
    PrinterSet printers = ReferencePrinters();
    // A copy taken before loading, to compare with afterwards.
    const PrinterSet before = printers;
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(LoadScenario("t.scn", "power off\nset state 0\nfault drop\nquit\n", printers, scenario, error));
    EXPECT_EQ(printers.printers[0].status, before.printers[0].status);
    EXPECT_TRUE(printers.printers[0].powered);
    EXPECT_EQ(printers.printers[0].fault, Fault{});
}

struct BadScenario {
    const char* text;
    const char* error;
};

const BadScenario kBad[] = {
    {"set state 4\nset state 400\n", "t.scn:2: usage: set state 0-255|none"},
    {"printer nobody\n", "t.scn:1: no printer named nobody"},
    {"\n\nplay other.scn\n", "t.scn:3: a scenario cannot play or stop scenarios"},
    {"stop\n", "t.scn:1: a scenario cannot play or stop scenarios"},
    {"say \"open\n", "t.scn:1: a quote is not closed"},
    // Commands are checked in order, so a printer chosen earlier counts: net has no channel 0x10000005.
    {"printer net\nformat text 0x10000005\n", "t.scn:2: the printer offers no channel 0x10000005"},
};

class BadScenarioTest : public testing::TestWithParam<BadScenario> {};

TEST_P(BadScenarioTest, NamesTheLine)
{
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(LoadScenario("t.scn", GetParam().text, ReferencePrinters(), scenario, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScenarioTest, testing::ValuesIn(kBad));

TEST(Scenario, TooLargeIsRefused)
{
    Scenario scenario;
    std::string error;
    // One byte over the limit. Newlines alone hold no bad command, so size is the only ground for
    // refusal.
    const std::string text(kMaxScenarioBytes + 1, '\n');
    EXPECT_FALSE(LoadScenario("big.scn", text, ReferencePrinters(), scenario, error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
}

} // namespace
} // namespace vigsim::printer
