/*
 * Runs the scenario loader once per listed file against a set of two printers, and requires each
 * load to succeed with a total wait above zero.
 */
#include "control/Scenario.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vigsim::printer {
namespace {

class ScenarioFile : public testing::TestWithParam<const char*> {};

// The scenarios shipped beside the simulator all play on its default printers.
TEST_P(ScenarioFile, LoadsOnTheDefaultPrinters)
{
    // Binary mode hands the loader the file's bytes with line endings untranslated.
    std::ifstream file(std::string(VIGSIM_SCENARIO_DIR) + "/" + GetParam(), std::ios::binary);
    // Ends this case at once, so a missing file is not mistaken for an empty scenario.
    ASSERT_TRUE(file) << GetParam();
    std::stringstream text;
    text << file.rdbuf();
    PrinterSet printers;
    printers.printers.push_back(MakePrinter("local", 9101, false));
    printers.printers.push_back(MakePrinter("net", 9102, true));
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(LoadScenario(GetParam(), text.str(), printers, scenario, error)) << error;
    EXPECT_GT(scenario.totalWaitMs, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenarioFile,
                         testing::Values("demo.scn", "demo-short.scn", "ink-running-out.scn", "faults.scn",
                                         "cartridge-check.scn", "ink-order.scn"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique: "demo-short.scn" becomes "demo_short_scn", so
                             // "demo.short.scn" beside it would clash.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.' || c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace vigsim::printer
