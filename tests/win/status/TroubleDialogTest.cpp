// How trouble-shooting is offered, for a printer whose command channel cannot be reached (the
// communication library finds no printer), through the status objects CreateStatusObject makes.
#include "StatusTestSetup.h"
#include "TestFiles.h"
#include "base/CBaseInfo.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "status/StatusClassInfo.h"
#include "win/WinText.h"

#include <gtest/gtest.h>

#include <memory>

using namespace statustest;

namespace {

constexpr unsigned long kUsbChannel = 0x4;

// A profile and a forced status, with the offer expected from them. An inkWindow of -1 marks a
// status that has no ink window, as opposed to 0 or 1, which are parameters for one.
struct TroubleCase {
    const char* what;
    ProfileOptions profile;
    int forcedStatus;
    DWORD type;
    int inkWindow;
};

// This helper and the next three start from the default options and change one setting, so that a
// row differs from the plain case in one respect only.
ProfileOptions WithUtility(const wchar_t* utility)
{
    ProfileOptions options;
    options.utility = utility;
    return options;
}

// The given lines replace the default ones completely: "TSS001=0" alone also means that TSS000 and
// TSS002 are missing.
ProfileOptions WithKeys(std::string keys)
{
    ProfileOptions options;
    options.troubleKeys = std::move(keys);
    return options;
}

ProfileOptions WithoutLanguage()
{
    ProfileOptions options;
    options.languageSection = false;
    return options;
}

ProfileOptions WithSetupUtility()
{
    ProfileOptions options;
    options.setupUtility = 1;
    return options;
}

// Follows the choice from the topic key to the utility and then to the page. Status 2 belongs to
// topic 1: with TSS001=1 it gets the ink window, or the page if the utility is missing or lacks
// that export; with the key at 0 or absent it gets nothing. A missing language section does not
// switch the topic off. Status 6 has no ink window and goes to the page of topic 2.
TEST(SetTroubleDialogInfo, RemoteOrUnreachableCommandChannel)
{
    UseUnreachablePrinter();
    CurrentTestResources resources;
    const TroubleCase cases[] = {
        {"ink out: the utility's ink window", {}, 2, vig::kTroubleInkWindow, 0},
        {"ink low: its parameter is 1", {}, 20, vig::kTroubleInkWindow, 1},
        {"setup status without a local channel", WithSetupUtility(), 19, vig::kTroubleInkWindow, 0},
        {"utility without the window: page", WithUtility(kUtilityQuestionOnly), 2, vig::kTroubleResourcePage, 0},
        {"utility missing: page", WithUtility(L"NOSUCH.DLL"), 2, vig::kTroubleResourcePage, 0},
        {"topic switched off", WithKeys("TSS001=0\r\n"), 2, vig::kTroubleNone, 0},
        {"topic key missing", WithKeys("TSS000=1\r\n"), 2, vig::kTroubleNone, 0},
        {"no language section: go on", WithoutLanguage(), 2, vig::kTroubleInkWindow, 0},
        {"no ink window: page of topic 2", {}, 6, vig::kTroubleResourcePage, -1},
        {"page of topic 2 switched off", WithKeys("TSS002=0\r\n"), 6, vig::kTroubleNone, -1},
        {"topic 0 has no page", WithKeys("TSS000=1\r\n"), 14, vig::kTroubleNone, -1},
    };
    for (const TroubleCase& c : cases) {
        const std::wstring dat = UseProfile(c.profile);
        vig::CStatusInfo info(dat.c_str());
        const std::unique_ptr<vig::CPrinterStatus> status(
            info.CreateStatusObject(kUsbChannel, nullptr, 0, c.forcedStatus, 0, 1));
        ASSERT_TRUE(status) << c.what;
        EXPECT_EQ(status->GetType(), c.type) << c.what << " with "
                                             << vig::ToCodePage(vig::CBaseInfo::Instance().Snapshot().szUtilityDllName);
        EXPECT_EQ(status->GetInkWindowParam(), c.inkWindow) << c.what;
        // The resource handle must be set for the page type and null for the other types, so both
        // directions are checked in one comparison.
        EXPECT_EQ(status->GetTroubleResource() != nullptr, c.type == vig::kTroubleResourcePage) << c.what;
        if (c.type == vig::kTroubleResourcePage) {
            EXPECT_EQ(status->GetTroubleModule(), resources.Module()) << c.what;
            // The size shows that a real resource was found in the current test module, not just
            // some non-null handle.
            EXPECT_EQ(::SizeofResource(status->GetTroubleModule(), status->GetTroubleResource()), 10u) << c.what;
        }
        EXPECT_TRUE(status->GetTroubleText().empty());
    }
}

// Status 6 gets a page in the table above. Here the identity is set up in the same way, and only
// the data file name given to CStatusInfo is null, which is enough to end the offer.
TEST(SetTroubleDialogInfo, WithoutDataFileNothingIsOffered)
{
    UseUnreachablePrinter();
    CurrentTestResources resources;
    UseProfile({});
    vig::CStatusInfo info(nullptr);
    const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(kUsbChannel, nullptr, 0, 6, 0, 1));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetType(), vig::kTroubleNone);
    EXPECT_EQ(status->GetTroubleResource(), nullptr);
}

// The page is looked for in the current resource module. UseProfile passes the path of the test
// module along with the identity, but without a CurrentTestResources object that does not make the
// page available.
TEST(SetTroubleDialogInfo, WithoutTheCurrentModulesPageNothingIsOffered)
{
    UseUnreachablePrinter();
    const std::wstring dat = UseProfile({});
    vig::CStatusInfo info(dat.c_str());
    const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(kUsbChannel, nullptr, 0, 6, 0, 1));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetType(), vig::kTroubleNone);
}

} // namespace
