// What the views show: the status view's message, title, trouble-shooting button and blinking
// picture, the progress view's job texts and bar, the tips with their timer, folding and help, and
// the drawn controls checked by their pixels.

#include "ViewsTestSupport.h"

#include "GaugeTestSupport.h"

#include "registry/RegistryKey.h"
#include "win/MemoryDc.h"
#include "win/MessagePump.h"
#include "win/Window.h"
#include "window/TipHelp.h"
#include "window/portable/ProgressBarGeometry.h"

#include "ResIds.h"
#include "StatusWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using viewtest::StyleVisible;

std::wstring TextOf(HWND control) { return vig::Window(control).Text(); }

// Each test gets a new dialog on the English module, so the expected texts are the English strings
// and no view state carries over, apart from what is stored in the registry.
class ViewContent : public testing::Test {
protected:
    void SetUp() override
    {
        m_dialog = std::make_unique<viewtest::ViewsDialog>(viewtest::LoadedModules().english);
        ASSERT_TRUE(m_dialog->Ready());
    }
    vig::CDialogView& Views() { return m_dialog->Views(); }
    HWND Item(int id) const { return m_dialog->Item(id); }

    std::unique_ptr<viewtest::ViewsDialog> m_dialog;
};

TEST_F(ViewContent, TheStatusViewShowsMessageTitleAndTroubleShooting)
{
    Views().ChangeDialogType(1);
    // The two texts are deliberately different: detailId fills the message line and titleId the
    // title, so mixing them up would fail both checks.
    const auto jam = viewtest::MakeStatus({.titleId = IDS_STATUS_PAPER_JAM, .detailId = IDS_STATUS_OFFLINE, .troubleType = 2});
    const vig::CProgressInfo job = viewtest::MakeJob({.document = L"Letter.txt"});
    Views().SetViewStatus(jam.get(), &job);
    EXPECT_EQ(TextOf(Item(IDC_SW_STATUS_MESSAGE)), L"Offline");
    EXPECT_EQ(TextOf(Item(IDC_SW_STATUS_TITLE)), L"Paper jam");
    EXPECT_TRUE(StyleVisible(Item(IDC_SW_TROUBLE_BUTTON)));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_SW_TROUBLE_BUTTON)));
    EXPECT_TRUE(StyleVisible(Item(IDC_SW_TROUBLE_ICON)));
    EXPECT_EQ(TextOf(Item(IDC_SW_DOCUMENT_LINE)), L"Letter.txt");

    const auto ready = viewtest::MakeStatus({.titleId = IDS_STATUS_READY, .detailId = IDS_STATUS_READY});
    // This status sets no troubleType. The button and icon were visible a moment ago, so the test
    // covers their being hidden again and not just a hidden start.
    Views().SetViewStatus(ready.get(), &job);
    EXPECT_EQ(TextOf(Item(IDC_SW_STATUS_MESSAGE)), L"Ready");
    EXPECT_FALSE(StyleVisible(Item(IDC_SW_TROUBLE_BUTTON)));
    EXPECT_FALSE(StyleVisible(Item(IDC_SW_TROUBLE_ICON)));

    // The detail layout starts the message at the picture's top and drops the document line.
    const RECT picture = vig::Window(Item(IDC_SW_STATUS_PICTURE)).ScreenRect();
    const RECT popupMessage = vig::Window(Item(IDC_SW_STATUS_MESSAGE)).ScreenRect();
    Views().ChangeDialogType(2);
    const RECT detailPicture = vig::Window(Item(IDC_SW_STATUS_PICTURE)).ScreenRect();
    const RECT detailMessage = vig::Window(Item(IDC_SW_STATUS_MESSAGE)).ScreenRect();
    EXPECT_EQ(detailMessage.top, detailPicture.top);
    // Distances from the picture's top are compared instead of screen positions, so a moved window
    // does not matter. With the bottom fixed and the top raised, the message gains height.
    EXPECT_EQ(detailMessage.bottom - detailPicture.top, popupMessage.bottom - picture.top) << "the bottom stays";
    EXPECT_FALSE(StyleVisible(Item(IDC_SW_DOCUMENT_LINE)));
    EXPECT_EQ(TextOf(Item(IDC_SW_DOCUMENT_LINE)), L"");
}

TEST_F(ViewContent, ALongDocumentNameEndsInDots)
{
    Views().ChangeDialogType(3);
    // Sixty of a very wide letter are meant to overflow the control, so the name has to be cut.
    const std::wstring longName(60, L'W');
    const vig::CProgressInfo job = viewtest::MakeJob({.document = longName});
    Views().SetViewStatus(nullptr, &job);
    const std::wstring shown = TextOf(Item(IDC_SW_DOCUMENT_NAME));
    // Four characters are the least that can hold one letter and three dots, and the check keeps
    // the substr below within the string.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_LT(shown.size(), longName.size());
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
}

TEST_F(ViewContent, TheStatusPictureBlinksItsIconOnTheTimer)
{
    Views().ChangeDialogType(1);
    const auto jam = viewtest::MakeStatus({.pictureGroup = 512, .animatedIcon = 820});
    Views().SetViewStatus(jam.get(), nullptr);
    // The reference is read again after the timer and after the next status, so it follows the
    // live picture and is not a snapshot.
    const vig::CAnimatedPicture& picture = Views().StatusView().Picture();
    EXPECT_EQ(picture.BitmapId(), 512);
    EXPECT_EQ(picture.IconId(), 820);
    EXPECT_TRUE(picture.IconDrawn()) << "a new icon starts drawn";
    const RECT size = vig::Window(Item(IDC_SW_STATUS_PICTURE)).ClientRect();
    EXPECT_EQ(size.right, 111);
    EXPECT_EQ(size.bottom, 88);

    // The jam icon's orange zigzag crosses (26, 50); without the icon the bitmap's own pixel shows.
    const COLORREF withIcon = gaugetest::PrintClient(Item(IDC_SW_STATUS_PICTURE)).At(26, 50);
    EXPECT_EQ(withIcon, RGB(240, 120, 0));
    bool sawOff = false;
    bool sawOnAgain = false;
    // The icon starts drawn, so seeing it drawn proves nothing at first. It counts only after an
    // off phase, which makes the wait last for a full change to off and back, or 3 seconds at
    // most.
    vig::PumpMessagesUntil([&] {
        if (!picture.IconDrawn()) sawOff = true;
        else if (sawOff) sawOnAgain = true;
        return sawOnAgain;
    }, 3000);
    EXPECT_TRUE(sawOff && sawOnAgain) << "timer 20 turns the icon off and on";

    const auto ready = viewtest::MakeStatus({.pictureGroup = 511, .animatedIcon = 0});
    Views().SetViewStatus(ready.get(), nullptr);
    EXPECT_EQ(picture.BitmapId(), 511);
    EXPECT_EQ(picture.IconId(), 0);
    // The new picture has no icon, so the orange must be gone from the same point.
    EXPECT_NE(gaugetest::PrintClient(Item(IDC_SW_STATUS_PICTURE)).At(26, 50), RGB(240, 120, 0));
}

TEST_F(ViewContent, TheProgressViewShowsTheJob)
{
    Views().ChangeDialogType(3);
    const vig::CProgressInfo job = viewtest::MakeJob({.jobId = 9, .document = L"Invoice.pdf", .done = 3, .total = 12,
                                                      .sheetsDone = 2, .sheetsAll = 5, .remainKnown = true,
                                                      .remainSeconds = 150});
    // Stop is disabled before job 9 arrives, so the enabled button further down can only be the
    // new job's doing.
    Views().DisableStop();
    Views().SetViewStatus(nullptr, &job);
    EXPECT_EQ(TextOf(Item(IDC_SW_DOCUMENT_NAME)), L"Invoice.pdf");
    EXPECT_EQ(TextOf(Item(IDC_SW_SHEETS)), L"Sheet 2 of 5");
    // 150 seconds are two and a half minutes and are shown as 2: the half minute is dropped, not
    // rounded up.
    EXPECT_EQ(TextOf(Item(IDC_SW_REMAINING_TIME)), L"About 2 min. left");
    // The media type and paper size come from MakeJob's defaults, as this job does not name them.
    // Each line ends in a line break, the last one too.
    EXPECT_EQ(TextOf(Item(IDC_SW_PAPER)), L"Media type : Plain paper\r\nPaper size : A4\r\n");
    EXPECT_EQ(TextOf(Item(IDC_SW_PAUSE_BUTTON)), L"Pause");
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_SW_STOP_BUTTON))) << "a new job enables stop again";
    EXPECT_EQ(Views().ProgressView().Bar().Max(), 12);
    EXPECT_EQ(Views().ProgressView().Bar().Pos(), 3);

    Views().DisablePause();
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_SW_PAUSE_BUTTON)));
    EXPECT_TRUE(StyleVisible(Item(IDC_SW_PAUSE_BUTTON))) << "greyed, not hidden";
    // The job id is again 9, so the greyed pause button has to stay greyed, unlike stop after a
    // new job. Status 0x10 changes the caption to Resume, and 40 seconds, being under a minute,
    // are shown as seconds.
    const vig::CProgressInfo paused = viewtest::MakeJob({.jobId = 9, .remainKnown = true, .remainSeconds = 40, .status = 0x10});
    Views().SetViewStatus(nullptr, &paused);
    EXPECT_EQ(TextOf(Item(IDC_SW_REMAINING_TIME)), L"About 40 sec. left");
    EXPECT_EQ(TextOf(Item(IDC_SW_PAUSE_BUTTON)), L"Resume");
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_SW_PAUSE_BUTTON))) << "the same job keeps it greyed";

    // Without remainKnown the text must be emptied; the 40 seconds of the previous status must not
    // stay on display.
    const vig::CProgressInfo unknown = viewtest::MakeJob({.jobId = 9});
    Views().SetViewStatus(nullptr, &unknown);
    EXPECT_EQ(TextOf(Item(IDC_SW_REMAINING_TIME)), L"");
}

TEST_F(ViewContent, TheProgressBarIsDrawnDoneFromTheLeft)
{
    Views().ChangeDialogType(3);
    const vig::CProgressInfo job = viewtest::MakeJob({.done = 3, .total = 12});
    Views().SetViewStatus(nullptr, &job);
    const gaugetest::Picture bar = gaugetest::PrintClient(Item(IDC_SW_PROGRESS_BAR));
    // A bar of some width is needed so that the edge for 3 of 12 falls inside it, with pixels to
    // test on both sides.
    ASSERT_GT(bar.width, 20);
    // The edge is the first pixel that is not done. If it were 50, pixels 0 to 49 would have the
    // caption colour and the pixels from 50 on would be white.
    const int edge = vig::BarPosition(3, 0, 12, bar.width);
    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    const int middle = bar.height / 2;
    EXPECT_EQ(bar.At(0, middle), caption);
    EXPECT_EQ(bar.At(edge - 1, middle), caption);
    EXPECT_EQ(bar.At(edge, middle), RGB(255, 255, 255));
    EXPECT_EQ(bar.At(bar.width - 1, middle), RGB(255, 255, 255));
}

TEST_F(ViewContent, TheInkOrderButtonIsDrawnOnTheHighlightWithItsCaption)
{
    Views().ChangeDialogType(2);
    const HWND button = Item(IDC_SW_INK_ORDER_BUTTON);
    ASSERT_TRUE(StyleVisible(button));
    const RECT client = vig::Window(button).ClientRect();
    // Drawing into a memory bitmap of the button's size makes the pixels independent of what
    // covers the window on the screen.
    const vig::MemoryDc picture(::GetDC(nullptr), client.right, client.bottom);
    ASSERT_TRUE(picture.IsValid());
    // The structure is filled by hand in the way Windows does for an owner-drawn button, so
    // OnDrawItem can be called directly without waiting for a paint.
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = IDC_SW_INK_ORDER_BUTTON;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = button;
    draw.hDC = picture.Get();
    draw.rcItem = client;
    ASSERT_TRUE(Views().OnDrawItem(IDC_SW_INK_ORDER_BUTTON, &draw));
    EXPECT_EQ(::GetPixel(picture.Get(), 4, 3), RGB(255, 204, 0)) << "the face";
    EXPECT_NE(::GetPixel(picture.Get(), 0, 0), RGB(255, 204, 0)) << "the 3-D frame";
    int dark = 0;
    for (int x = 0; x < client.right; ++x) {
        const COLORREF c = ::GetPixel(picture.Get(), x, client.bottom / 2);
        // All three channels must be below 80. The face colour has red at 255 and is never
        // counted. The row also crosses the frame at both ends, and up to three dark pixels would
        // not pass for a caption.
        if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
    }
    EXPECT_GT(dark, 3) << "the caption crosses the middle row";
    // The structure still describes the ink order button, so the refusal rests on the id passed as
    // the first argument.
    EXPECT_FALSE(Views().OnDrawItem(IDC_SW_SUB_BUTTON, &draw)) << "other controls are not drawn";
}

TEST_F(ViewContent, TheTipsComeFromTheModuleAndTheLastSecondsKeepTheTip)
{
    Views().ChangeDialogType(3);
    vig::CTipView& tips = Views().TipView();
    // Four tips are present at the start; the special one joins them further down and makes five.
    ASSERT_EQ(tips.Tips().size(), 4u) << "string 2203 counts the special tip too";
    EXPECT_EQ(tips.CurrentIndex(), 0);
    EXPECT_TRUE(tips.TimerRunning());
    EXPECT_FALSE(TextOf(Item(IDC_SW_TIP_TEXT)).empty());

    // Job 7 is the first job this dialog sees, and it does not move the tip. The remaining 14
    // seconds then hold it: ten ticks would otherwise be enough for two changes.
    const vig::CProgressInfo ending = viewtest::MakeJob({.jobId = 7, .remainKnown = true, .remainSeconds = 14});
    Views().SetViewStatus(nullptr, &ending);
    for (int tick = 0; tick < 10; ++tick) tips.OnTimer();
    EXPECT_EQ(tips.CurrentIndex(), 0) << "the last 14 seconds keep the tip";

    // The same job id is needed here, since a different job would change the tip by itself. At 15
    // seconds the tips move again, so the limit lies between 14 and 15.
    const vig::CProgressInfo running = viewtest::MakeJob({.jobId = 7, .remainKnown = true, .remainSeconds = 15});
    Views().SetViewStatus(nullptr, &running);
    for (int tick = 0; tick < 5; ++tick) tips.OnTimer();
    EXPECT_EQ(tips.CurrentIndex(), 1) << "five ticks show the next tip";

    // A new job moves on at once.
    const vig::CProgressInfo next = viewtest::MakeJob({.jobId = 8});
    // Job 8 replaces job 7, and the index goes from 1 to 2 without a tick.
    Views().SetViewStatus(nullptr, &next);
    EXPECT_EQ(tips.CurrentIndex(), 2);

    // Low ink joins the special tip once; a status without warnings or errors removes it.
    const auto low = viewtest::MakeStatus({.inkData = true, .warningBits = 0x10});
    Views().SetViewStatus(low.get(), &next);
    // The same warning is sent twice on purpose. The list must grow from 4 to 5 and not to 6, with
    // the special tip at the end.
    Views().SetViewStatus(low.get(), &next);
    ASSERT_EQ(tips.Tips().size(), 5u);
    EXPECT_EQ(tips.Tips().back().textId, 2201);
    const auto clear = viewtest::MakeStatus({.inkData = true});
    Views().SetViewStatus(clear.get(), &next);
    EXPECT_EQ(tips.Tips().size(), 4u);

    // Hiding the view stops the timer and forgets the tip.
    Views().ChangeDialogType(2);
    EXPECT_FALSE(tips.TimerRunning());
    // An index of -1 means that no tip is chosen.
    EXPECT_EQ(tips.CurrentIndex(), -1);
}

struct HelpCall {
    std::wstring file;
    UINT command = 0;
    ULONG_PTR data = 0;
    int count = 0;
};
// The replacement for WinHelp is a plain function without room for a context pointer, so it leaves
// its record in a global that the test clears before each press.
HelpCall g_helpCall;

BOOL WINAPI RecordWinHelp(HWND, LPCWSTR file, UINT command, ULONG_PTR data)
{
    // A null file name becomes an empty string, because a std::wstring must not be assigned from a
    // null pointer.
    g_helpCall.file = file ? file : L"";
    g_helpCall.command = command;
    g_helpCall.data = data;
    ++g_helpCall.count;
    return TRUE;
}

TEST_F(ViewContent, TheHelpButtonOpensTheTipsTopic)
{
    Views().ChangeDialogType(3);
    // The replacement stays in force beyond this dialog, so it must be taken out again at the end
    // of the test or later tests would call it.
    vig::SetWinHelpCallForTest(&RecordWinHelp);
    Views().SetHelpFileForTest(L"C:\\Help\\PXHELP.HLP");
    // The loop below stops only at a tip whose help context is 0x1A, so the loaded module has to
    // contain one.
    vig::CTipView& tips = Views().TipView();
    while (tips.CurrentHelpContext() != L"0x1A") tips.ChangeNextTip();

    g_helpCall = {};
    HWND helpWindow = nullptr;
    Views().OnTipHelp(&helpWindow);
    EXPECT_EQ(g_helpCall.count, 1);
    EXPECT_EQ(g_helpCall.file, L"C:\\Help\\PXHELP.HLP");
    EXPECT_EQ(g_helpCall.command, static_cast<UINT>(HELP_CONTEXT));
    // 0x1A is 1 * 16 + 10 = 26. Read as a decimal number, the text would stop at the x and give 0.
    EXPECT_EQ(g_helpCall.data, 26u) << "0x1A is read as hexadecimal";
    EXPECT_EQ(helpWindow, nullptr);

    // A compiled help file goes to HTML help, never to classic help (a missing file opens nothing).
    g_helpCall = {};
    Views().SetHelpFileForTest(L"C:\\Help\\missing.chm");
    Views().OnTipHelp(&helpWindow);
    // The count was cleared before this press, so 0 shows that the classic help call was not used
    // for the .chm file.
    EXPECT_EQ(g_helpCall.count, 0);
    vig::SetWinHelpCallForTest(nullptr);
}

TEST_F(ViewContent, FoldingTheTipsKeepsTheWindowOnScreenAndIsRemembered)
{
    vig::RegistryKey key(HKEY_CURRENT_USER, viewtest::kUserKey);
    ASSERT_TRUE(key.Open(true));
    Views().ChangeDialogType(3);
    ASSERT_TRUE(Views().TipView().Display());
    const RECT unfolded = vig::Window(m_dialog->Handle()).ScreenRect();

    Views().OnTipBtn();
    EXPECT_FALSE(Views().TipView().Display());
    EXPECT_FALSE(StyleVisible(Item(IDC_SW_TIP_TEXT)));
    EXPECT_TRUE(StyleVisible(Item(IDC_SW_TIPS_BUTTON)));
    EXPECT_EQ(key.ReadNumber(L"DisplayTips"), 0u);
    const RECT folded = vig::Window(m_dialog->Handle()).ScreenRect();
    EXPECT_LT(folded.bottom - folded.top, unfolded.bottom - unfolded.top);

    // At the bottom of the screen, unfolding moves the window up so that it stays on the screen: at
    // its bottom, or at the work area's where that ends higher (Wine's full-screen height with a
    // caption reaches past the screen).
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    const int foldedHeight = folded.bottom - folded.top;
    ::SetWindowPos(m_dialog->Handle(), nullptr, 40, screenHeight - foldedHeight, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Views().OnTipBtn();
    const RECT shown = vig::Window(m_dialog->Handle()).ScreenRect();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_dialog->Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_EQ(shown.left, 40) << "x unchanged";
    EXPECT_EQ(shown.bottom, std::min<int>(screenHeight, monitor.rcWork.bottom));
    EXPECT_TRUE(StyleVisible(Item(IDC_SW_TIP_TEXT)));
    EXPECT_EQ(key.ReadNumber(L"DisplayTips"), 1u);

    // A new window starts with what was stored.
    Views().OnTipBtn();
    viewtest::ViewsDialog second(viewtest::LoadedModules().english);
    EXPECT_FALSE(second.Views().TipView().Display());
    key.Close();
    vig::RegistryKey parent(HKEY_CURRENT_USER, L"Software\\NORVA\\VIG3");
    if (parent.Open()) parent.DeleteSubKeyTree(L"ViewsTest");
}

} // namespace
