// The status window's buy-ink buttons (388 in the button view, 389 in the progress view): the
// driver's ordering page with the ink levels of the window's record, opened through the shell
// (caught by Wine's browser hook), after the confirmation when the model asks for it, and never for
// an ordering page that is not a web address.

#include "StatusWindowFixture.h"

#include "BrowserHook.h"
#include "ProfileValue.h"
#include "RegistryValues.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using vigtest::CountOf;
using vigtest::StatusWindowTest;
using vigtest::WindowCloser;

constexpr int kBuyInkButtons[] = {388, 389};
constexpr UINT kQuestion = 31080;
constexpr UINT kCaption = 31090;
constexpr UINT kPrefix = 31085;
constexpr wchar_t kOrderKey[] = L"Software\\NORVA\\NORVA PX-S100 Series IO_URL";
constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
const std::wstring kOrderUrl = L"https://ink.example.test/order?model=PX-S100";
// The header (the model's "IOURLMDL", the nation) and the levels of the printer below.
const std::wstring kInkPart = L"&mdl=PX-S100&geo=122&inks=6&bk=45&cy=100&ma=NA&ye=100&i5=NA&i6=NA";

using vigtest::ProfileValue;

class BuyInkTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        ASSERT_FALSE(PreparedUserKey().empty());
        std::string error;
        ASSERT_TRUE(m_browser.Ready(error)) << error;
        m_nation.SetString(L"122");
        ASSERT_TRUE(Sim("ink BK 45"));
        ASSERT_TRUE(Sim("ink MA n"));
    }

    // A window whose record came from the printer (a poll after its start from the saved status).
    HWND StartWindow(std::future<int>& run)
    {
        run = Start(2);
        const HWND window = WaitForWindow();
        if (!window) return nullptr;
        const bool polled = vig::PumpMessagesUntil(
            [] {
                const std::string log = Log();
                const std::size_t read = log.rfind("CDetail::GetStatus");
                return read != std::string::npos && log.find("CDetail::UpdateStatus", read) != std::string::npos;
            },
            30000);
        return polled ? window : nullptr;
    }

    static void Finish(HWND window, std::future<int>& run)
    {
        if (::IsWindow(window)) ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        int result = -1;
        EXPECT_TRUE(Ended(run, result));
    }

    // A shown top-level window of this process with this caption; null after `ms`.
    static HWND WaitForShown(const std::wstring& caption, DWORD ms = 30000)
    {
        HWND found = nullptr;
        vig::PumpMessagesUntil(
            [&] {
                found = ::FindWindowW(nullptr, caption.c_str());
                DWORD process = 0;
                if (found) ::GetWindowThreadProcessId(found, &process);
                return found && process == ::GetCurrentProcessId() && ::IsWindowVisible(found);
            },
            ms);
        return found && ::IsWindowVisible(found) ? found : nullptr;
    }

    vigtest::BrowserHook m_browser;
    vigtest::ScopedRegValue m_nation{kDebugKey, L"Debug_Nation"};
    vigtest::ScopedRegValue m_orderUrl{kOrderKey, L"INK_OrderURL", HKEY_LOCAL_MACHINE};
};

TEST_F(BuyInkTest, BothButtonsOpenTheOrderingPageWithTheRecordsLevels)
{
    const vigtest::MonitoringInterval fast(1);
    const std::wstring expected = DriverText(kPrefix) + kOrderUrl + kInkPart;
    std::future<int> run;
    const HWND window = StartWindow(run);
    const WindowCloser closer{window};
    ASSERT_NE(window, nullptr) << Log();
    for (const int button : kBuyInkButtons) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        const std::size_t before = m_browser.Opened().size();
        ::PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(button), 0);
        ASSERT_TRUE(m_browser.WaitForOpened(before + 1, 20000)) << Log();
        EXPECT_EQ(m_browser.Opened()[before], expected);
        // "BuyInkMsgDlg" 0: no question.
        EXPECT_EQ(::FindWindowW(nullptr, DriverText(kCaption).c_str()), nullptr);
    }
    Finish(window, run);
}

TEST_F(BuyInkTest, TheConfirmationOpensThePageOnlyOnOk)
{
    const vigtest::MonitoringInterval fast(1);
    const ProfileValue asking(L"BuyInkMsgDlg", L"1");
    std::future<int> run;
    const HWND window = StartWindow(run);
    const WindowCloser closer{window};
    ASSERT_NE(window, nullptr) << Log();
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "cancel");
        const std::size_t before = m_browser.Opened().size();
        ::PostMessageW(window, WM_COMMAND, 388, 0);
        const HWND question = WaitForShown(DriverText(kCaption));
        ASSERT_NE(question, nullptr) << Log();
        EXPECT_EQ(::GetWindow(question, GW_OWNER), window);
        EXPECT_EQ(vigtest::ItemText(question, 0xFFFF), DriverText(kQuestion));
        ::PostMessageW(question, WM_COMMAND, answer, 0);
        // Cancelled, nothing is opened: a browser would have been asked within this time.
        EXPECT_EQ(m_browser.WaitForOpened(before + 1, answer == IDOK ? 20000 : 3000), answer == IDOK);
        if (answer == IDOK && m_browser.Opened().size() > before) {
            EXPECT_EQ(m_browser.Opened()[before], DriverText(kPrefix) + kOrderUrl + kInkPart);
        }
    }
    Finish(window, run);
}

TEST_F(BuyInkTest, AnOrderingPageThatIsNotAWebAddressIsNeverOpened)
{
    const ProfileValue asking(L"BuyInkMsgDlg", L"1");
    const std::wstring existing = vigtest::DriverDirectory() + L"\\PXS100.INI";
    for (const std::wstring& page :
         {std::wstring(L"notepad.exe"), std::wstring(L"cmd.exe /c echo order"), std::wstring(L"file:///etc/passwd"),
          std::wstring(L"javascript:alert(1)"), existing}) {
        SCOPED_TRACE(std::string(page.begin(), page.end()));
        m_orderUrl.SetString(page);
        const std::size_t before = m_browser.Opened().size();
        std::future<int> run = Start(2);
        const HWND window = WaitForWindow();
        const WindowCloser closer{window};
        ASSERT_NE(window, nullptr) << Log();
        ::PostMessageW(window, WM_COMMAND, 388, 0);
        // Neither the question nor the page.
        EXPECT_FALSE(m_browser.WaitForOpened(before + 1, 3000));
        EXPECT_EQ(::FindWindowW(nullptr, DriverText(kCaption).c_str()), nullptr);
        EXPECT_GE(CountOf(Log(), "not a web address"), 1) << Log();
        Finish(window, run);
    }
}

} // namespace
