// Trouble-shooting for a printer with a local command channel: the simulated printer runs, so the
// utility library is asked what it supports.
#include "RegistryValues.h"
#include "SimulatorProcess.h"
#include "StatusTestSetup.h"
#include "base/CBaseInfo.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "status/StatusClassInfo.h"
#include "win/WinText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

using namespace statustest;

namespace {

// Runs one simulator process for the whole suite and points the process at it through the
// BDAPISIM_INI environment variable. The statics carry the start result, the mapping path and the
// process from suite setup to each test, so a test must not replace them.
class LocalCommandChannel : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_simulator = std::make_unique<vigsim::test::SimulatorProcess>();
        // The early return leaves s_mapping empty and no file written. The failure is not reported
        // here but by SetUp, which checks the text in s_error.
        if (!s_simulator->Start({"local:0"}, s_error)) return;
        s_mapping = s_simulator->Folder() + L"BDAPISIM.INI";
        const std::string local = "127.0.0.1:" + std::to_string(s_simulator->PrinterPort("local"));
        std::ofstream file(std::string(s_mapping.begin(), s_mapping.end()), std::ios::trunc);
        // The printer name and the port name both lead to the same simulator port. The stream
        // closes when this function ends, so the mapping is complete on disk before SetUp names it
        // in the environment.
        file << "[Printers]\nNORVA PX-S100=" << local << "\n[Ports]\nUSB001=" << local << "\n[Options]\nTimeout=2000\n";
    }
    static void TearDownTestSuite()
    {
        ::SetEnvironmentVariableW(L"BDAPISIM_INI", nullptr);
        // The variable is removed first, so that it no longer names the mapping of a simulator
        // that is about to go.
        s_simulator.reset();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no row runs against a printer that
        // never started.
        ASSERT_TRUE(s_error.empty()) << s_error;
        ::SetEnvironmentVariableW(L"BDAPISIM_INI", s_mapping.c_str());
    }

    static std::unique_ptr<vigsim::test::SimulatorProcess> s_simulator;
    static std::string s_error;
    static std::wstring s_mapping;
};

std::unique_ptr<vigsim::test::SimulatorProcess> LocalCommandChannel::s_simulator;
std::string LocalCommandChannel::s_error;
std::wstring LocalCommandChannel::s_mapping;

TEST_F(LocalCommandChannel, UtilityChoice)
{
    CurrentTestResources resources;
    // The same forced status can end differently: 19 with the setup flag gives the setup utility
    // and asks nothing, while 19 without it asks, gets 0 and falls to the ink window. The answer
    // 0xFFFFFFFF comes back from the test utility as the int -1, which still counts as supported.
    const struct {
        const char* what;
        const wchar_t* utility;
        std::optional<DWORD> support; // the utility's answer; empty: none given (it answers 1)
        int setupUtility;
        int forcedStatus;
        DWORD type;
        std::optional<DWORD> askedKind; // empty: not asked
    } cases[] = {
        {"supported: the ink utility", kUtilityFull, 1, 0, 2, vig::kTroubleInkUtility, 0},
        {"any non-zero answer supports", kUtilityFull, 0xFFFFFFFF, 0, 20, vig::kTroubleInkUtility, 0},
        {"not supported: the ink window", kUtilityFull, 0, 0, 2, vig::kTroubleInkWindow, 0},
        {"no question: the ink utility", kUtilityNoQuestion, std::nullopt, 0, 2, vig::kTroubleInkUtility, std::nullopt},
        {"supported but not exported: page", kUtilityQuestionOnly, 1, 0, 2, vig::kTroubleResourcePage, 0},
        {"not supported, not exported: page", kUtilityQuestionOnly, 0, 0, 2, vig::kTroubleResourcePage, 0},
        {"setup utility", kUtilityFull, 1, 1, 19, vig::kTroubleSetupUtility, std::nullopt},
        {"setup utility not exported: page", kUtilityQuestionOnly, 1, 1, 19, vig::kTroubleResourcePage, std::nullopt},
        {"status 19 without the flag", kUtilityFull, 0, 0, 19, vig::kTroubleInkWindow, 0},
    };
    vigtest::ScopedRegValue support(kRecordKey, L"Support");
    for (const auto& c : cases) {
        ProfileOptions options;
        options.utility = c.utility;
        options.setupUtility = c.setupUtility;
        const std::wstring dat = UseProfile(options);
        if (c.support)
            support.SetDword(*c.support);
        else
            support.Delete();
        // UtIsSupportTypeW writes this value when it is called. Without the delete, a 0 left by an
        // earlier row would look like a question in rows that expect none.
        vigtest::DeleteValue(kRecordKey, L"LastKind");
        vig::CStatusInfo info(dat.c_str());
        const std::unique_ptr<vig::CPrinterStatus> status(
            info.CreateStatusObject(0x10000005, nullptr, 0, c.forcedStatus, 0, 1));
        ASSERT_TRUE(status) << c.what;
        EXPECT_EQ(status->GetType(), c.type) << c.what << " with "
                                             << vig::ToCodePage(vig::CBaseInfo::Instance().Snapshot().szUtilityDllName);
        // An empty askedKind matches only a missing value, so this check tells "asked with kind 0"
        // from "not asked at all".
        EXPECT_EQ(vigtest::ReadDword(kRecordKey, L"LastKind"), c.askedKind) << c.what;
    }
}

} // namespace
