// The wait alert dialogs against the simulated printer: a real progress meter follows a spooled job
// through the progress interface's stand-in, the watching dialogs ask the printer on their own status
// channel, and a recording window stands in for the status window. Each dialog runs in its own message
// loop; the test drives it from a timer of that loop, by messages, and reads it back.

#include "DialogDriver.h"
#include "RecordingWindow.h"
#include "Screenshot.h"
#include "SimulatedPrinters.h"
#include "SpooledJob.h"
#include "TestFiles.h"

#include "AlertIds.h"

#include "alert/CAsfTrayAlertDlg.h"
#include "alert/CCdDvdTrayAlertDlg.h"
#include "alert/CConfirm.h"
#include "alert/CDoubleSidesDlg.h"
#include "alert/CScrapeDlg.h"
#include "alert/CStackerDlg.h"
#include "alert/WaitDialogs.h"
#include "base/WindowMessages.h"
#include "progress/CProgressMeter.h"
#include "progress/portable/WaitReasons.h"
#include "resource/ResourceModule.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <richedit.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using vig::CProgressMeter;
using vig::WM_PROGRESSIF_STATUS;
using vig::WM_PROGRESSIF_WAIT;
using vig::WM_USERSETWAITDLG;
using vigtest::Click;
using vigtest::DialogDriver;
using vigtest::Text;
using vigtest::Visible;

constexpr wchar_t kPrinter[] = L"NORVA PX-S100";
constexpr wchar_t kPort[] = L"USB001";
// An upper limit in milliseconds, not a fixed delay: the waits that use it end as soon as their
// condition holds, so the full time passes only when something fails.
constexpr DWORD kPassesMs = 15000;

// Digits are not padded, unlike the eight-digit reasons that the tests look for in the job list. A
// DWORD needs at most "0x", 8 digits and the terminator, 11 of the 16 characters.
std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

// Plain handles without ownership; the static UniqueModule objects in LoadedModules hold the
// modules for the rest of the run.
struct Modules {
    HMODULE english;
    HMODULE german;
    HMODULE rightToLeft;
    HMODULE bitmaps;
};

const Modules& LoadedModules()
{
    // Function-local statics load on the first call and are shared by the tests after it. The
    // struct of handles has to come last, since it copies what the four owners hold at that
    // moment.
    static vig::UniqueModule english(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES409.DLL"));
    static vig::UniqueModule german(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES407.DLL"));
    static vig::UniqueModule hebrew(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES40D.DLL"));
    static vig::UniqueModule bitmaps(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXBMP.DLL"));
    static const Modules modules{english.Get(), german.Get(), hebrew.Get(), bitmaps.Get()};
    return modules;
}

// A picture that cannot be saved is recorded as a failure but does not stop the caller. It is
// called from inside a dialog's loop, where the click that ends the dialog must still follow.
void Photograph(const std::wstring& name)
{
    std::string error;
    const std::wstring path = vigtest::SaveScreenshot(name, error);
    EXPECT_FALSE(path.empty()) << error;
}

class AlertDialogsTest : public testing::Test {
protected:
    // The simulated printers are started once for the whole suite. The bitmap module is a
    // process-wide setting that the dialogs depend on, so it is set here and taken back in
    // TearDownTestSuite before the printers stop.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(s_printers.Start(error)) << error;
        vig::SetCurrentBitmapModule(LoadedModules().bitmaps);
    }
    static void TearDownTestSuite()
    {
        vig::SetCurrentBitmapModule(nullptr);
        s_printers.Stop();
    }

    void SetUp() override
    {
        // The printers outlive each test, so tray and stacker states or jobs left by the previous
        // one have to be cleared first.
        ASSERT_TRUE(s_printers.Reset());
        const Modules& modules = LoadedModules();
        ASSERT_TRUE(modules.english && modules.german && modules.rightToLeft && modules.bitmaps);
    }

    static bool Sim(const std::vector<std::string>& lines, std::string* output = nullptr)
    {
        return s_printers.Local(lines, output);
    }
    static std::string Jobs() { return s_printers.LocalJobs(); }
    // The job list is read afresh on each pass while messages keep being dispatched. A plain sleep
    // would hold up the messages that this thread's windows are waiting for.
    static bool JobsSay(const std::string& text)
    {
        return vig::PumpMessagesUntil([&] { return Jobs().find(text) != std::string::npos; }, kPassesMs);
    }

    // A spooled job that the printer prints with `waits` pending, followed by a meter that notifies
    // `owner` as the status window's does; true once the owner was told that the job waits.
    bool StartWaitingJob(const std::string& waits, vigtest::RecordingWindow& owner)
    {
        // The order matters: the simulator needs the spooler's id to start the job, and the meter
        // needs its notice window before it gets the job, or the first wait notice could be
        // missed. An id of 0 means that spooling failed.
        m_spooled = std::make_unique<vigtest::SpooledJob>(kPrinter, L"Alert.pdf");
        m_id = m_spooled->Id();
        if (m_id == 0) return false;
        if (!Sim({"job start id " + Hex(m_id) + " pages 4 wait " + waits})) return false;
        if (m_meter.Initialize(kPrinter, kPort) != 1) return false;
        m_meter.SetSetting(CProgressMeter::kNoticeWindow, reinterpret_cast<std::uintptr_t>(owner.Handle()));
        m_meter.SetSetting(CProgressMeter::kAutoClearFlag, vig::kStatusWindowAutoClear);
        if (!m_meter.AddPMJob(m_id, 1)) return false;
        // The owner must have been created with WM_PROGRESSIF_WAIT in its message list, otherwise
        // this count stays at zero and the wait runs into its limit.
        return vig::PumpMessagesUntil([&] { return owner.Count(WM_PROGRESSIF_WAIT) > 0; }, kPassesMs);
    }

    // Zero stands for no pending reason, so a caller can compare the result without checking for
    // failure separately.
    DWORD WaitReason()
    {
        DWORD reason = 0;
        return m_meter.GetWaitReason(&reason) ? reason : 0;
    }

    template <class Dialog>
    int Run(Dialog& dialog)
    {
        // The reason is read from the meter at the moment of the call, so a second dialog for the
        // same job gets whatever is pending then. The call returns only when the dialog has ended,
        // which is why the tests create their DialogDriver before it. In the tests below 1 means
        // solved, resumed or not needed, and 2 means stopped or ended by an error.
        return dialog.DoModal(WaitReason(), &m_meter, 0x4, kPrinter, m_id);
    }

    static vigtest::SimulatedPrinters s_printers;
    std::unique_ptr<vigtest::SpooledJob> m_spooled;
    DWORD m_id = 0;
    // Declared after m_spooled and therefore destroyed before it: the meter is gone by the time
    // the spooled job it follows is released.
    CProgressMeter m_meter;
};

vigtest::SimulatedPrinters AlertDialogsTest::s_printers;

TEST_F(AlertDialogsTest, WithoutMeterPrinterOrJobADialogIsNotNeeded)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT});
    CProgressMeter meter;
    vig::CCdDvdTrayAlertDlg tray(owner.Handle(), LoadedModules().english);
    // None of these calls has a driver that could close a dialog, so each must return by itself.
    // One that opened its window would keep the test in its modal loop.
    EXPECT_EQ(tray.DoModal(vig::kWaitTrayA, nullptr, 0x4, kPrinter, 7), 1);
    vig::CAsfTrayAlertDlg feeder(owner.Handle(), LoadedModules().english);
    EXPECT_EQ(feeder.DoModal(vig::kWaitTrayB, &meter, 0x4, L"", 7), 1);
    vig::CScrapeDlg scrape(owner.Handle(), LoadedModules().english);
    EXPECT_EQ(scrape.DoModal(vig::kWaitScrape, &meter, 0x4, L"", 0), 1);
    // Reasons without a dialog count as solved.
    vig::WaitDialogRequest request;
    request.owner = owner.Handle();
    request.waitReason = 0x200;
    EXPECT_EQ(vig::RunWaitDialog(request), 1);
}

TEST_F(AlertDialogsTest, TrayAlertShowsWhileOutOfPlaceAndEndsWhenPutBack)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_STATUS, WM_PROGRESSIF_WAIT});
    // The tray is out before the job starts, so that the condition the dialog watches for already
    // exists when it asks the printer.
    ASSERT_TRUE(Sim({"set cdtray out"}));
    ASSERT_TRUE(StartWaitingJob("cdtray", owner)) << Jobs();
    ASSERT_EQ(WaitReason(), vig::kWaitTrayA);

    struct Language {
        HMODULE module;
        const wchar_t* picture;
    };
    // Both languages run on one job. The dialog's result of 1 does not clear the wait reason, so
    // it is still pending for the second pass; it is cleared once, after the loop.
    for (const Language& language : {Language{LoadedModules().english, L"alert-cddvd-tray.png"},
                                     Language{LoadedModules().german, L"alert-cddvd-tray-de.png"}}) {
        SCOPED_TRACE(testing::Message() << "picture " << std::string(language.picture, language.picture + 10));
        // The callback of the pass before put the tray back in, so it has to be taken out again or
        // the second dialog would end without showing.
        ASSERT_TRUE(Sim({"set cdtray out"}));
        vig::CCdDvdTrayAlertDlg dialog(owner.Handle(), language.module);
        // The callback returns false while there is no visible window yet and true once it has
        // done its part. Its checks are EXPECT only: gtest's ASSERT macros return without a value,
        // which a function returning bool does not allow.
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(shown, IDCANCEL));
            Photograph(language.picture);
            // Put right at the printer: the dialog's next status shows no tray out of place.
            EXPECT_TRUE(Sim({"set cdtray in"}));
            return true;
        });
        EXPECT_EQ(Run(dialog), 1);
        // IsShown still tells, after the dialog has closed, that it was once visible. This
        // separates a solved alert from one that was not needed, as both return 1.
        EXPECT_TRUE(dialog.IsShown());
    }
    // The status window clears the reason: the meter acknowledges it, notifies the owner again and
    // the job goes on.
    m_meter.ClearWaitReason(vig::kWaitTrayA);
    EXPECT_TRUE(JobsSay("0x00004000 acknowledged")) << Jobs();
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return owner.Count(WM_PROGRESSIF_STATUS) > 0; }, kPassesMs));
}

TEST_F(AlertDialogsTest, TrayAlertWhoseTrayIsInPlaceEndsWithoutShowing)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT});
    ASSERT_TRUE(StartWaitingJob("feedtray", owner)) << Jobs();
    // The states add up: in the second pass the feeder tray is still in and the CD tray is out as
    // well. The feeder dialog must look at its own tray only and stay hidden both times.
    for (const char* state : {"set feedtray in", "set cdtray out"}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(Sim({state}));
        vig::CAsfTrayAlertDlg dialog(owner.Handle(), LoadedModules().english);
        // Without a callback the driver only watches, so SawVisible can confirm from outside what
        // the dialog says through IsShown.
        DialogDriver driver(owner.Handle(), nullptr);
        EXPECT_EQ(Run(dialog), 1);
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_FALSE(driver.SawVisible());
    }
    // A reason that is not the dialog's own ends it at once.
    vig::CCdDvdTrayAlertDlg other(owner.Handle(), LoadedModules().english);
    // The CD tray is still out from the loop above, so its position alone would be a cause to show
    // this dialog. The pending reason is the feeder tray's, and that decides.
    EXPECT_EQ(Run(other), 1);
    EXPECT_FALSE(other.IsShown());
}

TEST_F(AlertDialogsTest, TrayAlertStopCancelsTheJob)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT, WM_PROGRESSIF_STATUS});
    ASSERT_TRUE(Sim({"set feedtray out"}));
    ASSERT_TRUE(StartWaitingJob("feedtray", owner)) << Jobs();
    // German has to come first: its run leaves the job waiting, while stopping the English dialog
    // deletes the job and with it the reason to show another.
    for (const auto& [module, picture] : {std::pair{LoadedModules().german, L"alert-feeder-tray-de.png"},
                                          std::pair{LoadedModules().english, L"alert-feeder-tray.png"}}) {
        vig::CAsfTrayAlertDlg dialog(owner.Handle(), module);
        const bool last = module == LoadedModules().english;
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            Photograph(picture);
            // The German run ends as a new wait reason would end it; the English one is stopped.
            if (last)
                Click(shown, IDCANCEL);
            else
                ::PostMessageW(shown, WM_PROGRESSIF_WAIT, 0, static_cast<LPARAM>(m_id));
            return true;
        });
        // StartWaitingJob has already made the owner record a wait notice, so the later check
        // looks for an increase over this number and not for a first notice.
        const int waitsBefore = owner.Count(WM_PROGRESSIF_WAIT, static_cast<LPARAM>(m_id));
        const int result = Run(dialog);
        if (!last) {
            EXPECT_EQ(result, 1) << "another wait reason";
            EXPECT_TRUE(vig::PumpMessagesUntil(
                [&] { return owner.Count(WM_PROGRESSIF_WAIT, static_cast<LPARAM>(m_id)) > waitsBefore; }, 2000))
                << "the status window hears of the new reason";
            continue;
        }
        EXPECT_EQ(result, 2);
        // Holds in two situations: the dialog has no window handle any more, or its window still
        // exists with the stop button disabled.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.Handle(), IDCANCEL)) && dialog.Handle());
    }
    EXPECT_TRUE(JobsSay("command 3 (delete), reason 0x00400000")) << Jobs();
    // The meter's notices are the owner's again: the job's end reaches it.
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return owner.Count(WM_PROGRESSIF_STATUS) > 0; }, kPassesMs));
}

TEST_F(AlertDialogsTest, StackerCheckStaysHiddenWhileOpenAndShowsWhenClosed)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT});
    ASSERT_TRUE(Sim({"set stacker open"}));
    ASSERT_TRUE(StartWaitingJob("stacker", owner)) << Jobs();
    {
        // With the stacker open there is nothing to ask, so the dialog returns 1 unseen. The inner
        // block ends this dialog and its driver before the stacker is closed and the next pair is
        // created.
        vig::CStackerDlg dialog(owner.Handle(), LoadedModules().english);
        DialogDriver driver(owner.Handle(), nullptr);
        EXPECT_EQ(Run(dialog), 1);
        EXPECT_FALSE(driver.SawVisible());
    }
    ASSERT_TRUE(Sim({"set stacker closed"}));
    struct Case {
        HMODULE module;
        const wchar_t* picture;
        int button;
        int result;
    };
    // Resume comes before stop, because it leaves the same job waiting for the second dialog,
    // whereas stop deletes it.
    for (const Case& c : {Case{LoadedModules().english, L"alert-stacker.png", IDC_AL_STACKER_RESUME, 1},
                          Case{LoadedModules().german, L"alert-stacker-de.png", IDC_AL_STACKER_STOP, 2}}) {
        vig::CStackerDlg dialog(owner.Handle(), c.module);
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            Photograph(c.picture);
            Click(shown, c.button);
            return true;
        });
        EXPECT_EQ(Run(dialog), c.result);
        EXPECT_TRUE(dialog.IsShown());
    }
    EXPECT_TRUE(JobsSay("command 3 (delete), reason 0x00060000")) << Jobs();
}

TEST_F(AlertDialogsTest, ScrapeAlertShowsEitherMessageForm)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT});
    ASSERT_TRUE(StartWaitingJob("scrape", owner)) << Jobs();
    // English: the two lines of the template. German: the newer models' one text (string 31316).
    struct Case {
        HMODULE module;
        const wchar_t* picture;
        bool oneText;
        int button;
        int result;
    };
    for (const Case& c : {Case{LoadedModules().english, L"alert-scrape.png", false, IDC_AL_SCRAPE_RESUME, 1},
                          Case{LoadedModules().german, L"alert-scrape-fy06.png", true, IDC_AL_SCRAPE_STOP, 2}}) {
        vig::CScrapeDlg dialog(owner.Handle(), c.module);
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            // Exactly one of the two forms may be visible: either the single text or both template
            // lines. The three checks together catch a mix as well as an empty dialog.
            EXPECT_EQ(Visible(shown, IDC_AL_SCRAPE_FY06), c.oneText);
            EXPECT_EQ(Visible(shown, IDC_AL_SCRAPE_LINE_1), !c.oneText);
            EXPECT_EQ(Visible(shown, IDC_AL_SCRAPE_LINE_2), !c.oneText);
            if (c.oneText) {
                // rfind with position 0 can match only at the very start, so this compares the
                // beginning of the text and leaves its rest open.
                EXPECT_EQ(Text(::GetDlgItem(shown, IDC_AL_SCRAPE_FY06)).rfind(L"F\u00FCr diesen Auftrag", 0), 0u);
            }
            Photograph(c.picture);
            Click(shown, c.button);
            return true;
        });
        EXPECT_EQ(Run(dialog), c.result);
    }
    EXPECT_TRUE(JobsSay("command 3 (delete), reason 0x00080000")) << Jobs();
}

TEST_F(AlertDialogsTest, DoubleSidedDialogRegistersAndEndsOnAPrinterError)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT, WM_USERSETWAITDLG});
    ASSERT_TRUE(StartWaitingJob("duplex", owner)) << Jobs();
    ASSERT_EQ(WaitReason(), vig::kWaitDoubleSided);
    vig::CDoubleSidesDlg dialog(owner.Handle(), LoadedModules().english);
    DialogDriver driver(owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        EXPECT_TRUE(vig::IsDoubleSidedDialogRunning());
        // The dialog registers by sending its own window handle as the message's LPARAM and
        // unregisters with 0. Counting by LPARAM keeps the two apart, here and after the dialog
        // has ended.
        EXPECT_EQ(owner.Count(WM_USERSETWAITDLG, reinterpret_cast<LPARAM>(shown)), 1);
        EXPECT_EQ(dialog.MessageControl(), ::GetDlgItem(shown, IDC_AL_DS_MESSAGE));
        EXPECT_EQ(::GetDlgItem(shown, vig::kIdcDsRichEdit), nullptr);
        EXPECT_EQ(Text(dialog.MessageControl()).rfind(L"The first side is printed.", 0), 0u);
        RECT picture{};
        ::GetWindowRect(::GetDlgItem(shown, IDC_AL_DS_PICTURE), &picture);
        EXPECT_EQ(picture.right - picture.left, 418);
        EXPECT_EQ(picture.bottom - picture.top, 102);
        // Close is greyed in the system menu, so the user has to leave through one of the dialog's
        // buttons.
        EXPECT_EQ(::GetMenuState(::GetSystemMenu(shown, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        Photograph(L"alert-double-sided.png");
        // Moved while the status window is hidden: the status window comes along.
        ::SetWindowPos(shown, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Read straight after the move without pumping messages, so the owner must be moved along
        // while SetWindowPos is still being handled.
        RECT status{};
        ::GetWindowRect(owner.Handle(), &status);
        EXPECT_EQ(status.left, 40);
        EXPECT_EQ(status.top, 30);
        ::PostMessageW(shown, vig::WM_USERWAITDLGERROR, 0, 0);
        return true;
    });
    // The error message was posted, not sent, so the callback finishes before the dialog handles
    // it. The result is 2, the same as for a stop by the user.
    EXPECT_EQ(Run(dialog), 2);
    EXPECT_FALSE(vig::IsDoubleSidedDialogRunning());
    EXPECT_EQ(owner.Count(WM_USERSETWAITDLG, 0), 1) << "unregistered at the end";
}

TEST_F(AlertDialogsTest, DoubleSidedDialogWithRightToLeftTextUsesTheRichEditControl)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT, WM_USERSETWAITDLG});
    ASSERT_TRUE(StartWaitingJob("duplex", owner)) << Jobs();
    vig::CDoubleSidesDlg dialog(owner.Handle(), LoadedModules().rightToLeft);
    DialogDriver driver(owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        const HWND rich = ::GetDlgItem(shown, vig::kIdcDsRichEdit);
        const HWND plain = ::GetDlgItem(shown, IDC_AL_DS_MESSAGE);
        EXPECT_NE(rich, nullptr);
        EXPECT_EQ(dialog.MessageControl(), rich);
        EXPECT_FALSE(::IsWindowVisible(plain));
        // Read back as UTF-16 (the window text of a rich edit control of this version is narrow).
        wchar_t text[512] = {};
        // The size is in bytes, not characters: 512 wchar_t are 1024 bytes on Windows. Code page
        // 1200 asks for UTF-16, and with it the last two members have to be null.
        GETTEXTEX get{sizeof text, GT_DEFAULT, 1200, nullptr, nullptr};
        ::SendMessageW(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(std::wstring(text).rfind(L"\u05D4\u05E6\u05D3", 0), 0u) << "the text as UTF-16";
        EXPECT_NE(::GetWindowLongPtrW(rich, GWL_EXSTYLE) & WS_EX_RTLREADING, 0);
        RECT richRect{}, plainRect{}, client{};
        ::GetWindowRect(rich, &richRect);
        ::GetWindowRect(plain, &plainRect);
        ::GetClientRect(shown, &client);
        // The plain control is hidden but not destroyed, and its rectangle is the measure for the
        // rich edit control that takes its place.
        EXPECT_EQ(richRect.right - richRect.left, plainRect.right - plainRect.left);
        EXPECT_EQ(richRect.bottom - richRect.top, plainRect.bottom - plainRect.top);
        // GetWindowRect gives screen coordinates, so the corner is converted before it is compared
        // with positions inside the dialog.
        POINT corner{richRect.left, richRect.top};
        ::ScreenToClient(shown, &corner);
        EXPECT_EQ(corner.y, vig::CDoubleSidesDlg::kRichEditTop);
        // One pixel of tolerance covers the integer division. A client width of 500 and a control
        // of 401 leave 99, and half of that is cut to 49.
        EXPECT_NEAR(corner.x, (client.right - (richRect.right - richRect.left)) / 2, 1);
        Photograph(L"alert-double-sided-rtl.png");
        Click(shown, IDC_AL_DS_CONTINUE);
        return true;
    });
    EXPECT_EQ(Run(dialog), 1);
}

TEST_F(AlertDialogsTest, DoubleSidedStopCancelsAndEndsWhenTheJobMovesOn)
{
    vigtest::RecordingWindow owner({WM_PROGRESSIF_WAIT, WM_USERSETWAITDLG, WM_PROGRESSIF_STATUS});
    ASSERT_TRUE(StartWaitingJob("duplex", owner)) << Jobs();
    vig::CDoubleSidesDlg dialog(owner.Handle(), LoadedModules().german);
    DialogDriver driver(owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        Photograph(L"alert-double-sided-de.png");
        Click(shown, IDC_AL_DS_STOP);
        return true;
    });
    // Through the entry point, as the status window calls it.
    vig::WaitDialogRequest request;
    request.owner = owner.Handle();
    request.waitReason = WaitReason();
    request.meter = &m_meter;
    request.printerName = kPrinter;
    request.jobId = m_id;
    // The request has no field for a language module, so RunWaitDialog depends on the current one.
    // It is process-wide, and the previous value is put back so that later tests do not get German
    // texts.
    const HMODULE previous = vig::SetCurrentResourceModule(LoadedModules().german);
    EXPECT_EQ(vig::RunWaitDialog(request), 2);
    vig::SetCurrentResourceModule(previous);
    EXPECT_TRUE(JobsSay("command 3 (delete), reason 0xFFFF0000")) << Jobs();
    EXPECT_EQ(owner.Count(WM_USERSETWAITDLG, 0), 1);
}

TEST_F(AlertDialogsTest, ConfirmAnswersOkAndCancel)
{
    // An empty message list is enough, since the confirmation has neither a meter nor a job and
    // only its return value is checked.
    vigtest::RecordingWindow owner({});
    for (const auto& [button, picture] : {std::pair{IDOK, L"confirm.png"}, std::pair{IDCANCEL, L"confirm-de.png"}}) {
        const HMODULE module = button == IDOK ? LoadedModules().english : LoadedModules().german;
        vig::CConfirm confirm(owner.Handle(), module);
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            EXPECT_FALSE(Text(::GetDlgItem(shown, IDC_AL_CONFIRM_TEXT_3)).empty());
            Photograph(picture);
            Click(shown, button);
            return true;
        });
        // DoModal returns the id of the button itself. On Windows IDOK is 1 and IDCANCEL is 2, so
        // the numbers agree with the resume and stop results of the alerts.
        EXPECT_EQ(confirm.DoModal(), button);
    }
}

TEST_F(AlertDialogsTest, ConfirmAnswersCancelWhenATextIsMissing)
{
    vigtest::RecordingWindow owner({});
    // The right-to-left module has the template but none of the texts.
    vig::CConfirm confirm(owner.Handle(), LoadedModules().rightToLeft);
    // Nothing clicks a button here, so the confirmation has to end by itself. Cancel is the answer
    // that does not go ahead with a question the user could not read in full.
    DialogDriver driver(owner.Handle(), nullptr);
    EXPECT_EQ(confirm.DoModal(), IDCANCEL);
}

} // namespace
