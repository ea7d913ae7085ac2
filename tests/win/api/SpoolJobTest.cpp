// PrDisplaySpoolJob with the shell's printer command replaced: under Wine the real one ends the
// process, so this program links the export itself and records what the shell would be asked.
#include "ReferencePrinter.h"

#include "api/PrinterQueueWindow.h"
#include "api/vigcore.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct ShellCall {
    HWND owner;
    UINT action;
    std::wstring printer;
    bool otherGiven;
    BOOL modal;
};

std::vector<ShellCall> g_calls;

BOOL WINAPI RecordPrinterCommand(HWND owner, UINT action, LPCWSTR printer, LPCWSTR other, BOOL modal)
{
    g_calls.push_back({owner, action, printer ? printer : L"(null)", other != nullptr, modal});
    return TRUE;
}

class SpoolJobTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        vig::SetPrinterCommandForTest(&RecordPrinterCommand);
    }
    void TearDown() override { vig::SetPrinterCommandForTest(nullptr); }
};

TEST_F(SpoolJobTest, OpensThePrintersQueueWindowOwnedByTheCaller)
{
    const HWND owner = ::GetDesktopWindow();
    // A printer the spooler does not know is the shell's to refuse, not the export's.
    for (const wchar_t* printer : {vigtest::kPrinter, L"No Such Printer"}) {
        g_calls.clear();
        EXPECT_EQ(PrDisplaySpoolJob(printer, owner), 0);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].owner, owner);
        EXPECT_EQ(g_calls[0].action, static_cast<UINT>(PRINTACTION_OPEN));
        EXPECT_EQ(g_calls[0].printer, printer);
        EXPECT_FALSE(g_calls[0].otherGiven);
        EXPECT_TRUE(g_calls[0].modal);
    }
}

TEST_F(SpoolJobTest, WithoutANameNothingIsAsked)
{
    EXPECT_EQ(PrDisplaySpoolJob(nullptr, nullptr), -1);
    EXPECT_EQ(PrDisplaySpoolJob(L"", nullptr), -1);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
