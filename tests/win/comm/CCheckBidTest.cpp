// Which generation of the bidirectional module serves a driver, judged from its install script.
#include "BdApiTestSupport.h"

#include "comm/CCheckBid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bdapitest;
using vig::CCheckBid;

struct DriverCase {
    const char* why;
    const wchar_t* driver;
    const wchar_t* printer;
    int level;
};

// The test packages' drivers state generation 7 (and name a file that is no library), only name
// "BDAPI3.DLL", or state neither.
const DriverCase kDrivers[] = {
    {"generation 4 stated", kDriver, kLocalPrinter, 4},
    {"generation beyond 4", L"VIG BiDi V7 Test Driver", L"VIG BiDi V7 Printer", 4},
    {"no generation, library file BDAPI3", L"VIG BiDi V3 Test Driver", L"VIG BiDi V3 Printer", 3},
    {"neither", L"VIG BiDi Plain Test Driver", L"VIG BiDi Plain Printer", 1},
    {"driver not the printer's", L"VIG BiDi V3 Test Driver", kLocalPrinter, 1},
    {"unknown printer", kDriver, L"No Such Printer", 1},
    {"empty driver name", L"", kLocalPrinter, 1},
    {"empty printer name", kDriver, L"", 1},
    {"no driver name", nullptr, kLocalPrinter, 1},
    {"no printer name", kDriver, nullptr, 1},
};

TEST(CCheckBidTest, LevelOfEachDriver)
{
    for (const DriverCase& c : kDrivers) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CCheckBid(c.driver, c.printer).Level(), c.level);
    }
}

struct JudgeCase {
    long version; // -1: the script has none
    const wchar_t* file;
    int level;
};

TEST(CCheckBidTest, VersionFirstThenTheLibraryFileName)
{
    const JudgeCase cases[] = {
        {7, L"", 4},           {4, L"BDAPI2.DLL", 4},  {3, L"BDAPI4.DLL", 3},  {2, L"", 2},
        {1, L"BDAPI4.DLL", 1}, {-5, L"BDAPI4.DLL", 1}, {0, L"BDAPI4.DLL", 4},  {-1, L"BDAPI3.DLL", 3},
        {0, L"XBDAPI2X", 2},   {0, L"bdapi4.dll", 1},  {0, L"BDAPI.DLL", 1},   {-1, L"", 1},
        {0, L"BDAPI43.DLL", 4},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << Narrow(c.file));
        EXPECT_EQ(CCheckBid::Judge(c.version, c.file), c.level);
    }
}

} // namespace
