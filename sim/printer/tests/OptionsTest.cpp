/*
 * Checks how a list of command-line arguments becomes an Options value, or an error text when the
 * list is refused. Each test passes the arguments, without a program name, through Parse to
 * ParseOptions, then looks at the result and the fields it filled in.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

bool Parse(std::vector<std::string> args, Options& options, std::string& error)
{
    return ParseOptions(args, options, error);
}

TEST(Options, DefaultsAreTheTwoReferencePrinters)
{
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    // This has to be an ASSERT, because the indexing below would read past the end of a shorter
    // vector.
    ASSERT_EQ(options.printers.size(), 2u);
    EXPECT_EQ(options.printers[0].name, "local");
    EXPECT_EQ(options.printers[0].port, 9101);
    EXPECT_FALSE(options.printers[0].network);
    EXPECT_EQ(options.printers[1].name, "net");
    EXPECT_EQ(options.printers[1].port, 9102);
    EXPECT_TRUE(options.printers[1].network);
    EXPECT_EQ(options.controlPort, kDefaultControlPort);
    EXPECT_TRUE(options.readStdin);
    EXPECT_EQ(options.snmp.community, "public");
    // 4660 is 0x1234, so the 0x1235 given in the next test cannot pass by being the default.
    EXPECT_EQ(options.snmp.enterprise, 4660u);
}

TEST(Options, EverythingGiven)
{
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--printer", "a:0", "--printer", "b:9200:network", "--control", "0", "--scenario", "x.scn",
                       "--loop", "--ready-file", "r.txt", "--log", "l.txt", "--no-stdin", "--quiet",
                       "--snmp-community", "secret", "--snmp-enterprise", "0x1235"},
                      options, error))
        << error;
    ASSERT_EQ(options.printers.size(), 2u);
    EXPECT_EQ(options.printers[0].port, 0);
    EXPECT_FALSE(options.printers[0].network);
    EXPECT_TRUE(options.printers[1].network);
    EXPECT_EQ(options.controlPort, 0);
    EXPECT_EQ(options.scenario, "x.scn");
    EXPECT_TRUE(options.loop);
    EXPECT_EQ(options.readyFile, "r.txt");
    EXPECT_EQ(options.logFile, "l.txt");
    EXPECT_FALSE(options.readStdin);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.snmp, (SnmpSettings{"secret", 0x1235}));
    // options still holds the first parse's values here, so the two checks below look only at what
    // this second list sets.
    ASSERT_TRUE(Parse({"--control", "none", "--help"}, options, error));
    EXPECT_FALSE(options.controlPort);
    EXPECT_TRUE(options.help);
}

TEST(Options, Refused)
{
    // 65536 is one more than a 16-bit port can hold. "a" and "A" clash because printer names are
    // compared without regard to case, and 0x10000000 is too large for an enterprise number.
    const std::vector<std::vector<std::string>> refused = {
        {"--printer"},
        {"--printer", "a"},
        {"--printer", "a:"},
        {"--printer", "a:65536"},
        {"--printer", ":9101"},
        {"--printer", "a b:9101"},
        {"--printer", "a:9101:usb"},
        {"--printer", "a:9101", "--printer", "A:9102"},
        {"--printer", "a:9101", "--printer", "b:9101"},
        {"--control", "x"},
        {"--snmp-community"},
        {"--snmp-community", ""},
        {"--snmp-enterprise", "x"},
        {"--snmp-enterprise", "0x10000000"},
        {"--frobnicate"},
    };
    for (const auto& args : refused) {
        Options options;
        std::string error;
        // Some lists have a single argument, so args[1] is read only after the size check.
        EXPECT_FALSE(Parse(args, options, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
    Options options;
    std::string error;
    // Port 0 is exempt from the rule that refused 9101 given twice above, since each printer then
    // gets a free port of its own.
    EXPECT_TRUE(Parse({"--printer", "a:0", "--printer", "b:0"}, options, error)) << "any free port, twice";
}

} // namespace
} // namespace vigsim::printer
