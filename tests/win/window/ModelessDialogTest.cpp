// The modeless dialog base with real dialogs built from in-memory templates, owned by a real
// top-level window: the loop, the owner's state, the order of the first steps and the guard that
// keeps C++ exceptions out of the system.
#include "DialogTemplate.h"
#include "MessageRecorder.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"

#include "trace/TraceScope.h"
#include "ui/CModelessDialog.h"
#include "ui/DialogFont.h"
#include "win/Handles.h"
#include "win/Window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using vigtest::DialogTemplate;
using vigtest::MessageRecorder;

// Runs a probe dialog derived from vig::CModelessDialog and compares what it recorded with what
// its loop, its owner window and the trace log should show. ProbeDialog::WindowProc records chosen
// messages, fills an InitState at WM_INITDIALOG, then calls the test's onMessage hook before the
// base class gets the message. A test sets onMessage before Run, and the hook calls End, usually
// from a posted kStep, so that Run comes back. The window is gone by then, so the checks after Run
// read the recorders and the InitState instead of the window. The failure fixture also switches
// tracing on and reads the log file back.
constexpr UINT kStep = WM_APP + 1;
// PreTranslateMessage returns true for this one, so it must never show up in ProbeDialog::seen;
// kPassed is its counterpart that goes through.
constexpr UINT kSwallowed = WM_APP + 2;
constexpr UINT kPassed = WM_APP + 3;
constexpr WORD kEditId = 100;
constexpr UINT_PTR kSafetyTimer = 77;
// Differs from every quit value the tests expect (-1, 0, 1, 2 and 7), so a dialog ended by the
// safety timer also fails the check on Run's result.
constexpr int kSafetyQuit = -99;

// The edit control takes the typed keys in the key test, and Enter there has to come out as IDOK,
// so both the edit control and the OK button must stay in this template.
DialogTemplate ProbeTemplate()
{
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, 0, 0, 180, 80,
                          L"Probe");
    dialog.Edit(kEditId, 10, 10, 160).Button(IDOK, L"OK", 60, 50, true).Button(IDCANCEL, L"Cancel", 120, 50);
    return dialog;
}

// What the dialog saw when WM_INITDIALOG reached WindowProc.
struct InitState {
    // Stays false when no window was created; tests assert it before they trust the other fields.
    bool reached = false;
    HWND handle = nullptr;
    LONG_PTR stored = 0;
    LPARAM createParam = 0;
    // A copy of the dialog's counter at the time of WM_INITDIALOG. The value 1 shows that OnCreate
    // had already run, which the final counter alone could not tell.
    int onCreateCalls = 0;
    // Starts as true so that a check for a disabled owner cannot pass on a field nobody filled in.
    bool ownerEnabled = true;
    RECT rect{};
    HFONT editFont = nullptr;
    HFONT buttonFont = nullptr;
};

class ProbeDialog : public vig::CModelessDialog {
public:
    using Handler = std::function<void(ProbeDialog&, UINT, WPARAM, LPARAM)>;

    ProbeDialog(const DLGTEMPLATE* dialogTemplate, HWND owner)
        : CModelessDialog(dialogTemplate, owner, ::GetModuleHandleW(nullptr))
    {
    }
    ProbeDialog(UINT templateId, HWND owner) : CModelessDialog(templateId, owner, ::GetModuleHandleW(nullptr)) {}

    using CModelessDialog::End;

    // The order is record, snapshot, hook, base. A message is therefore in `seen` even when the
    // hook throws on it, and an exception from the hook leaves this method before the base class
    // has handled the message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The edit control's focus notifications are not what these tests look at.
        if (message != WM_COMMAND || LOWORD(wParam) != kEditId) seen.Record(message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            init.reached = true;
            init.handle = Handle();
            // Read straight from the window, not through the base class, so the stored pointer is
            // checked independently of Handle().
            init.stored = ::GetWindowLongPtrW(Handle(), DWLP_USER);
            init.createParam = lParam;
            init.onCreateCalls = onCreateCalls;
            // Without an owner this is simply true; the test looks at it only for cases that have
            // one.
            init.ownerEnabled = m_hWndOwner == nullptr || ::IsWindowEnabled(m_hWndOwner);
            init.rect = DialogWindow().ScreenRect();
            // Asks the controls themselves which font they use, since the handles can only be
            // queried while the window exists.
            init.editFont = reinterpret_cast<HFONT>(DialogWindow().Item(kEditId).Send(WM_GETFONT));
            init.buttonFont = reinterpret_cast<HFONT>(DialogWindow().Item(IDOK).Send(WM_GETFONT));
            // A dialog that never ends must not hang the test program.
            ::SetTimer(Handle(), kSafetyTimer, 10000, nullptr);
        }
        // Reached only when no End came within 10 seconds. Returning here keeps the timer message
        // away from the hook and the base class.
        if (message == WM_TIMER && wParam == kSafetyTimer) {
            ADD_FAILURE() << "the dialog did not end";
            End(IDCANCEL, kSafetyQuit);
            return TRUE;
        }
        if (onMessage) onMessage(*this, message, wParam, lParam);
        return CModelessDialog::WindowProc(message, wParam, lParam);
    }

    void OnCreate() override { ++onCreateCalls; }

    bool PreTranslateMessage(MSG& msg) override
    {
        // The loop also fetches messages for the child controls; only those addressed to the
        // dialog window itself are compared.
        if (msg.hwnd == Handle()) pretranslated.Record(msg.message, msg.wParam, msg.lParam);
        return msg.message == kSwallowed;
    }

    // Set it before Run, because WM_INITDIALOG already goes through it. An empty hook is skipped.
    Handler onMessage;
    // Only the messages named here count in a comparison; the many others a real dialog receives
    // would make exact sequences impossible.
    MessageRecorder seen{WM_INITDIALOG, WM_COMMAND, kStep, kSwallowed, kPassed};
    MessageRecorder pretranslated{kStep, kSwallowed, kPassed};
    InitState init;
    int onCreateCalls = 0;
};

// Ends the dialog with `quitCode` when the first kStep arrives, which WM_INITDIALOG posts.
ProbeDialog::Handler EndOnFirstStep(INT_PTR result, int quitCode)
{
    // Captures by value, because the handler outlives this function's parameters. The step is
    // posted and not sent, so End is called from the running loop and not from inside the dialog's
    // creation.
    return [result, quitCode](ProbeDialog& dialog, UINT message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) dialog.DialogWindow().Post(kStep, 1, 0);
        if (message == kStep) dialog.End(result, quitCode);
    };
}

class ModelessDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_owner = wintest::TopLevelWindow(L"Dialog owner", 20, 20, 300, 200);
        ASSERT_TRUE(m_owner) << "no top-level window: is the virtual display running?";
    }
    HWND Owner() const { return m_owner.Get(); }

    // Lives as long as the test, so the pointer from Get() stays valid through each Run.
    DialogTemplate m_template = ProbeTemplate();
    vig::UniqueWindow m_owner;
};

// Each case puts the owner into a known state, runs the dialog and expects that same state
// afterwards. An owner that was disabled before must stay disabled, so enabling it unconditionally
// after the run would fail the second case.
TEST_F(ModelessDialogTest, RunReturnsTheQuitValueWithTheOwnerDisabledMeanwhile)
{
    struct Case {
        const char* name;
        bool hasOwner;
        bool ownerEnabledBefore;
        int quitCode;
    };
    const Case cases[] = {
        {"enabled owner", true, true, 7},
        // A dialog opened from a dialog that is itself running leaves its owner as it found it.
        {"owner disabled already", true, false, 2},
        {"no owner", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::EnableWindow(Owner(), c.ownerEnabledBefore);
        ProbeDialog dialog(m_template.Get(), c.hasOwner ? Owner() : nullptr);
        dialog.onMessage = EndOnFirstStep(IDOK, c.quitCode);

        EXPECT_EQ(dialog.Run(), c.quitCode);

        ASSERT_TRUE(dialog.init.reached);
        if (c.hasOwner) {
            EXPECT_FALSE(dialog.init.ownerEnabled) << "the owner stays usable while the dialog runs";
        }
        // Compared in the case without an owner too: the window still exists there and must not
        // have been touched.
        EXPECT_EQ(::IsWindowEnabled(Owner()) != FALSE, c.ownerEnabledBefore);
        EXPECT_EQ(dialog.Handle(), nullptr);
        EXPECT_FALSE(::IsWindow(dialog.init.handle)) << "the dialog window outlived Run";
    }
    ::EnableWindow(Owner(), TRUE);
}

TEST_F(ModelessDialogTest, InitDialogReachesWindowProcWithTheObjectStoredAndTheWindowCentred)
{
    ProbeDialog dialog(m_template.Get(), Owner());
    dialog.onMessage = EndOnFirstStep(IDOK, 1);
    ASSERT_EQ(dialog.Run(), 1);

    ASSERT_TRUE(dialog.init.reached);
    EXPECT_NE(dialog.init.handle, nullptr);
    EXPECT_EQ(dialog.init.stored, reinterpret_cast<LONG_PTR>(&dialog));
    EXPECT_EQ(dialog.init.createParam, reinterpret_cast<LPARAM>(&dialog));
    EXPECT_EQ(dialog.init.onCreateCalls, 1) << "OnCreate runs once, before WindowProc sees WM_INITDIALOG";
    const RECT& r = dialog.init.rect;
    // Centring uses the whole primary screen. On a screen 1024 wide, a dialog 300 wide has to
    // start at (1024 - 300) / 2 = 362.
    EXPECT_EQ(r.left, (::GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    // The wParam of WM_INITDIALOG is the control about to get the focus, whose handle the test
    // cannot know beforehand, so it is left empty.
    EXPECT_TRUE(dialog.seen.Matches({{WM_INITDIALOG, {}, reinterpret_cast<LPARAM>(&dialog)}, {kStep, 1, 0}}));
}

TEST_F(ModelessDialogTest, PreTranslateMessageSeesTheMessagesFirstAndCanKeepThemBack)
{
    ProbeDialog dialog(m_template.Get(), Owner());
    // Posted messages arrive in the order they were posted. kStep comes last, so both others have
    // been through the loop when End is called.
    dialog.onMessage = [](ProbeDialog& d, UINT message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) {
            d.DialogWindow().Post(kSwallowed, 1, 2);
            d.DialogWindow().Post(kPassed, 3, 4);
            d.DialogWindow().Post(kStep, 5, 6);
        }
        if (message == kStep) d.End(IDOK, 1);
    };
    ASSERT_EQ(dialog.Run(), 1);

    EXPECT_TRUE(dialog.pretranslated.Matches({{kSwallowed, 1, 2}, {kPassed, 3, 4}, {kStep, 5, 6}}));
    EXPECT_TRUE(dialog.seen.Matches({{WM_INITDIALOG}, {kPassed, 3, 4}, {kStep, 5, 6}}));
}

TEST_F(ModelessDialogTest, DialogKeysWorkInTheLoop)
{
    struct Case {
        const char* name;
        WPARAM key;
        WORD command;
        int quitCode;
    };
    const Case cases[] = {
        {"Escape cancels", VK_ESCAPE, IDCANCEL, 2},
        {"Enter presses the default button", VK_RETURN, IDOK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog(m_template.Get(), Owner());
        dialog.onMessage = [&c](ProbeDialog& d, UINT message, WPARAM wParam, LPARAM) {
            // The key goes to the edit control, as typed; only the dialog-key handling turns it into a command.
            if (message == WM_INITDIALOG) d.DialogWindow().Item(kEditId).Post(WM_KEYDOWN, c.key, 1);
            if (message == WM_COMMAND && LOWORD(wParam) == c.command) d.End(c.command, c.quitCode);
        };
        EXPECT_EQ(dialog.Run(), c.quitCode);
        // BN_CLICKED is 0, so for Escape the wParam is just IDCANCEL, 2. The sequence also shows
        // that the key led to exactly one command.
        EXPECT_TRUE(dialog.seen.Matches({{WM_INITDIALOG}, {WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), {}}}));
    }
}

// Adds a fresh trace log to the dialog fixture, so a test can see what the exception guard wrote.
class ModelessDialogFailureTest : public ModelessDialogTest {
protected:
    void SetUp() override
    {
        ModelessDialogTest::SetUp();
        m_log = vig::TraceScope::LogPath();
        // Cuts the path at its last backslash: C:\a\b.log gives C:\a. The folder has to exist
        // before tracing is switched on.
        vigtest::MakeDirs(m_log.substr(0, m_log.rfind(L'\\')));
        ::DeleteFileW(m_log.c_str());
        vig::TraceScope::SetSwitchForTest(true);
    }
    void TearDown() override
    {
        // Tracing goes off before the file is deleted, so nothing writes a new one afterwards.
        vig::TraceScope::SetSwitchForTest(false);
        ::DeleteFileW(m_log.c_str());
    }
    std::wstring Log() const { return vigtest::U16LE(vigtest::ReadBytes(m_log), 2); }

    std::wstring m_log;
};

// Run has to return -1 whichever message the hook throws on. The log names the message in
// hexadecimal: WM_APP is 0x8000, so kStep appears as 0x8001.
TEST_F(ModelessDialogFailureTest, AnExceptionInAHandlerEndsTheDialogWithAnErrorAndNeverReachesTheSystem)
{
    struct Case {
        const char* name;
        UINT throwAt;
        bool standard;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {"in WM_INITDIALOG", WM_INITDIALOG, true, L"exception in message 0x0110 : probe failed"},
        {"in a posted message", kStep, true, L"exception in message 0x8001 : probe failed"},
        {"not a standard exception", kStep, false, L"exception in message 0x8001 : (not a standard exception)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(m_log.c_str());
        ProbeDialog dialog(m_template.Get(), Owner());
        dialog.onMessage = [&c](ProbeDialog& d, UINT message, WPARAM, LPARAM) {
            if (message == WM_INITDIALOG) d.DialogWindow().Post(kStep, 1, 0);
            if (message != c.throwAt) return;
            if (c.standard) throw std::runtime_error("probe failed");
            // An int carries no what() text, so this takes the path for exceptions not derived
            // from std::exception.
            throw 42;
        };

        EXPECT_EQ(dialog.Run(), -1);

        EXPECT_TRUE(::IsWindowEnabled(Owner()));
        EXPECT_FALSE(::IsWindow(dialog.init.handle));
        const std::wstring log = Log();
        EXPECT_NE(log.find(L"CModelessDialog::DialogProc"), std::wstring::npos);
        EXPECT_NE(log.find(c.logged), std::wstring::npos) << "log: " << std::string(log.begin(), log.end());
    }
}

// Creation fails before any WM_INITDIALOG, so no hook is needed, and an owner disabled for the run
// must be usable again.
TEST_F(ModelessDialogTest, ADialogThatCannotBeCreatedFailsAndLeavesTheOwnerEnabled)
{
    ProbeDialog dialog(4711u, Owner()); // the test program has no dialog resources at all
    EXPECT_EQ(dialog.Run(), -1);
    EXPECT_FALSE(dialog.init.reached);
    EXPECT_TRUE(::IsWindowEnabled(Owner()));
}

TEST_F(ModelessDialogTest, TheSharedDialogFontReachesTheControls)
{
    const vig::UniqueFont font(::CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                             VARIABLE_PITCH | FF_SWISS, L"Arial"));
    ASSERT_TRUE(font);
    struct Case {
        const char* name;
        HFONT shared;
    };
    for (const Case& c : {Case{"none set: the template's font stays", nullptr}, Case{"set", font.Get()}}) {
        SCOPED_TRACE(c.name);
        vig::SetSharedDialogFont(c.shared);
        ProbeDialog dialog(m_template.Get(), Owner());
        dialog.onMessage = EndOnFirstStep(IDOK, 1);
        ASSERT_EQ(dialog.Run(), 1);
        // The handle of the template's own font is not known to the test, so the unset case can
        // only check that the controls do not have the Arial font.
        if (c.shared) {
            EXPECT_EQ(dialog.init.editFont, c.shared);
            EXPECT_EQ(dialog.init.buttonFont, c.shared);
        } else {
            EXPECT_NE(dialog.init.editFont, font.Get());
            EXPECT_NE(dialog.init.buttonFont, font.Get());
        }
    }
    // The shared font is global state, so it is cleared before `font` goes out of scope and
    // deletes the handle.
    vig::SetSharedDialogFont(nullptr);
}

} // namespace
