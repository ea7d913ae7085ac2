// The status window's start, its requests, its place on the screen and its answers while the
// printer is slow or gone.

#include "StatusWindowFixture.h"

#include "RecordBlockBuilder.h"
#include "Screenshot.h"

#include "base/WindowMessages.h"
#include "win/Handles.h"

#include <windows.h>
#include <sddl.h>
#include <winspool.h>

namespace {

using vigtest::StatusWindowTest;
using vigtest::ItemText;
using vigtest::StatusWindows;
using vigtest::WindowText;
using vigtest::kStatusMessage;
using vigtest::kStatusTitle;

TEST_F(StatusWindowTest, APrinterThatCannotBeMonitoredGetsNoWindow)
{
    // A printer the spooler does not know.
    EXPECT_EQ(s_startView(2, L"No Such Printer", vigtest::kDriver, vigtest::kPort, vigtest::kModel, L"", L"", nullptr,
                          0),
              1);
    // The user switched monitoring off for the printer.
    vig::UniquePrinter printer;
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(::OpenPrinterW(const_cast<wchar_t*>(vigtest::kPrinter), printer.Put(), &access));
    DWORD off = 1;
    ASSERT_EQ(::SetPrinterDataW(printer.Get(), const_cast<wchar_t*>(L"VIGSetting"), REG_DWORD,
                                reinterpret_cast<BYTE*>(&off), sizeof off),
              ERROR_SUCCESS);
    std::future<int> run = Start(2);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
    EXPECT_EQ(result, 1);
    // Back on (Wine's spooler cannot delete printer data).
    DWORD on = 0;
    ::SetPrinterDataW(printer.Get(), const_cast<wchar_t*>(L"VIGSetting"), REG_DWORD, reinterpret_cast<BYTE*>(&on),
                      sizeof on);
    EXPECT_TRUE(StatusWindows(vigtest::kPrinter).empty());
}

TEST_F(StatusWindowTest, TheDetailWindowShowsThePrintersStatusAndCloses)
{
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    EXPECT_NE(WindowText(window).find(L" : NORVA PX-S100"), std::wstring::npos);
    // First "searching", then what the printer says.
    const auto shown = [&] { return ItemText(window, kStatusTitle) + L" | " + ItemText(window, kStatusMessage); };
    const std::wstring searching = shown();
    const bool changed = vig::PumpMessagesUntil([&] { return shown() != searching; }, 30000);
    const std::wstring now = shown();
    ASSERT_TRUE(changed) << std::string(now.begin(), now.end());
    EXPECT_FALSE(ItemText(window, kStatusTitle).empty()) << std::string(now.begin(), now.end());
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"status-window-detail.png", error).empty()) << error;

    // A second start for the printer hands its request to this window and returns at once.
    std::future<int> second = Start(2);
    int secondResult = -1;
    ASSERT_TRUE(Ended(second, secondResult));
    EXPECT_EQ(secondResult, 0);
    EXPECT_EQ(StatusWindows(vigtest::kPrinter).size(), 1u);
    EXPECT_NE(Log().find("Dialog has already opened."), std::string::npos);

    // Minimized, Restore is offered and Minimize not; restored, the other way round, and the title
    // is the layout's.
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    ::SendMessageW(window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(::GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED);
    ::SendMessageW(window, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_TRUE(::GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(WindowText(window), L"Printer Status : NORVA PX-S100");
    // Dragging moves it without changing its size.
    RECT before{};
    ::GetWindowRect(window, &before);
    RECT dragged{10, 20, 15, 25};
    ::SendMessageW(window, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&dragged));
    EXPECT_EQ(dragged.right - dragged.left, before.right - before.left);
    EXPECT_EQ(dragged.bottom - dragged.top, before.bottom - before.top);

    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(StatusWindows(vigtest::kPrinter).empty());
    EXPECT_NE(Log().find("PrStartView() Exit"), std::string::npos);
}

TEST_F(StatusWindowTest, RequestBlocksAskForAJobOrForNothing)
{
    // Kind byte 8 and no job: the hidden window asks for nothing.
    std::future<int> run = Start(3, vigtest::RecordBlockBytes({{11, u"1"}}, {8}));
    const HWND window = WaitForWindow(false);
    ASSERT_NE(window, nullptr) << Log();
    EXPECT_FALSE(::IsWindowVisible(window));
    ASSERT_TRUE(vig::PumpMessagesUntil([] { return Log().find("Request dialog : 1") != std::string::npos; }, 5000))
        << Log();

    // Another status window sends a job to follow.
    std::vector<unsigned char> block = vigtest::RecordBlockBytes({{10, u"123"}, {11, u"2"}}, {0});
    COPYDATASTRUCT copy{0, static_cast<DWORD>(block.size()), block.data()};
    EXPECT_EQ(::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), TRUE) << "the data was taken";
    const std::string log = Log();
    EXPECT_NE(log.find("Request dialog : 3"), std::string::npos) << log;
    EXPECT_NE(log.find("JobID : 0x0000007b, Option : 0x00000002"), std::string::npos) << log;

    // A request for the detail layout brings it up.
    block = vigtest::RecordBlockBytes({}, {0});
    copy = {0, static_cast<DWORD>(block.size()), block.data()};
    ::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 5000)) << Log();

    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
    EXPECT_EQ(result, 0);
}

TEST_F(StatusWindowTest, ASuspendEndsTheWindow)
{
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    // Other power events leave it be; each is answered as taken.
    EXPECT_EQ(::SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(::SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(StatusWindows(vigtest::kPrinter).empty());
    EXPECT_NE(Log().find("CDetail::EndProc"), std::string::npos) << Log();
}

TEST_F(StatusWindowTest, APopUpOffTheScreenComesBackAndSavesItsPlace)
{
    const std::wstring key = PrinterUserKey();
    ASSERT_FALSE(key.empty());
    vigtest::WriteDword(key, L"PopupPOSX", 5000);
    vigtest::WriteDword(key, L"PopupPOSY", 100);

    std::future<int> run = Start(1);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    EXPECT_EQ(rect.left, (screenWidth - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(vigtest::ReadDword(key, L"PopupPOSX"), static_cast<DWORD>(rect.left));

    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
}

TEST_F(StatusWindowTest, TheWindowAnswersWhileThePrinterIsSlowOrGone)
{
    for (const char* fault : {"fault slow 10000", "power off"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Control({"printer local", fault}));
        std::future<int> run = Start(2);
        const HWND window = WaitForWindow();
        ASSERT_NE(window, nullptr);
        // The printer work runs on the worker threads: the window's own thread keeps answering.
        for (int i = 0; i < 5; ++i) {
            DWORD_PTR answer = 0;
            EXPECT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer), 0) << i;
            vig::PumpMessagesFor(200);
        }
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        int result = -1;
        // Closing waits for the calls under way, each up to the slow answer.
        ASSERT_TRUE(Ended(run, result, 60000));
        EXPECT_EQ(result, 0);
        ASSERT_TRUE(s_printers.Control({"printer local", "fault none", "power on"}));
    }
}

// Everyone may change the key's security, and read it only when `readable`.
void SetKeyReadable(const std::wstring& key, bool readable)
{
    vig::UniqueRegKey handle;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, WRITE_DAC, handle.Put()), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        readable ? L"D:(A;;KA;;;WD)" : L"D:(D;;KR;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
    const LONG set = ::RegSetKeySecurity(handle.Get(), DACL_SECURITY_INFORMATION, descriptor);
    ::LocalFree(descriptor);
    ASSERT_EQ(set, ERROR_SUCCESS);
}

TEST_F(StatusWindowTest, APopUpWithoutItsUserKeyStartsCentredWithACommunicationStatus)
{
    const std::wstring key = PrinterUserKey();
    ASSERT_FALSE(key.empty());
    SetKeyReadable(key, false);
    std::future<int> run = Start(1);
    const HWND window = WaitForWindow();
    SetKeyReadable(key, true);
    ASSERT_NE(window, nullptr) << Log();
    // Status 21, before the status thread's first answer replaces it.
    EXPECT_NE(Log().find("RegStatus.IsOpen() == 0"), std::string::npos) << Log();
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rect.left, (screenWidth - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (screenHeight - (rect.bottom - rect.top)) / 2);
    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    int result = -1;
    ASSERT_TRUE(Ended(run, result));
}

} // namespace
