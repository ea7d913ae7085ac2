// The window base with real windows, checked as message sequences: which messages reach the raw
// procedure and the typed handlers, with which decoded arguments and answers, in which order; when
// the object is bound and let go of; what a handler that throws answers; and the modal dialog's result.
#include "DialogTemplate.h"
#include "MessageRecorder.h"
#include "TraceCapture.h"
#include "WindowTestSupport.h"

#include "ui/CModalDialog.h"
#include "ui/CSubclassedControl.h"
#include "ui/CWindowBase.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using vigtest::DialogTemplate;
using vigtest::MessageRecorder;

// Sends real messages to windows, controls and dialogs built on vig::CWindowBase and compares what
// arrives with expected sequences. In CProbeWindow a message first reaches WindowProc, which
// records it in `raw`; the base class then decodes it and calls a typed handler, which records the
// arguments in `typed` and gives the answer. COwnedProbe objects are made by their window class,
// CProbeEdit takes over an existing edit control, and CProbeDialog runs hooks supplied by the
// test. The two window classes are registered once for the suite, before any test creates a window
// of them. Throwing handlers are checked through the captured trace as well as the returned value.
constexpr wchar_t kBoundClass[] = L"VigTestBoundWindow";
// Windows of this class get their object from the window procedure, while a window of kBoundClass
// is created by an object that already exists.
constexpr wchar_t kOwnedClass[] = L"VigTestOwnedWindow";
constexpr UINT kByNumber = WM_USER + 40;     // handled by number in the raw procedure
// WM_USER is 0x0400 and 41 is 0x29, so the trace shows this message as 0x0429.
constexpr UINT kThrow = WM_USER + 41;        // its handler throws
constexpr UINT kOnCreateSeen = WM_APP + 100; // recorded by OnCreate, not a message
// Nonzero, so it cannot be mistaken for the 0 that comes back once the object no longer handles
// the message.
constexpr LRESULT kByNumberAnswer = 4711;
// One id is answered by the handler and the other is passed to Default(), which lets one handler
// show both ways out.
constexpr int kNotifyHandled = 77, kNotifyDeclined = 78;
constexpr LRESULT kNotifyAnswer = 5;
constexpr int kButtonId = 300;
constexpr UINT_PTR kSafetyTimer = 99;
// Must differ from the 200 the test starts with, or a change made by the handler would not be
// visible.
constexpr int kMovingWidth = 150;

// What a probe's typed handlers saw: the message with the decoded arguments in place of wParam and
// lParam (OnSize: the kind, and the width and height as one LPARAM; OnSysCommand: the command, and
// the cursor as one LPARAM; OnMoving: the edge and the rectangle's width, which it makes kMovingWidth;
// OnWindowPosChanging: the flags and the width; OnActivate: the state and the minimized flag as one
// WPARAM, and the other window).
class CProbeWindow : public vig::CWindowBase {
public:
    // The name given to the base class is the one the trace must contain after a handler of this
    // window throws.
    CProbeWindow() noexcept : CWindowBase(L"CProbeWindow::WindowProc", Kind::Window) {}

    // Works once per object: while the object has a window, a second call gives null.
    HWND Create()
    {
        return CreateBound(0, kBoundClass, L"Probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 120, nullptr,
                           ::GetModuleHandleW(nullptr));
    }

    using CWindowBase::BoundObject;

    // The lifetime messages, one message handled by number and the OnCreate marker, together in
    // one recorder so that their order relative to each other can be compared.
    MessageRecorder raw{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY, kByNumber, kOnCreateSeen};
    // Built without a list of messages, since whatever a typed handler records belongs in the
    // comparison.
    MessageRecorder typed;
    bool throwInCreate = false;
    bool boundInDestroy = false;

protected:
    // Sees each message before the typed handlers do. Recording comes first, so WM_CREATE is noted
    // even when it is about to throw. Only the call to the base class leads to the typed handlers,
    // which is why kByNumber never reaches them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (raw.Names(message)) raw.Record(message, wParam, 0);
        if (message == kThrow || (message == WM_CREATE && throwInCreate)) throw std::runtime_error("probe failed");
        if (message == kByNumber) return kByNumberAnswer;
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
    // Records whether the handle was already set, so the expected value TRUE means that OnCreate
    // can use its window.
    void OnCreate() override { raw.Record(kOnCreateSeen, Handle() != nullptr); }
    void OnCommand(int id, UINT code) override { typed.Record(WM_COMMAND, id, code); }
    void OnTimer(UINT_PTR id) override { typed.Record(WM_TIMER, id); }
    LRESULT OnNotify(int id, NMHDR& header) override
    {
        // The code is unsigned: NM_CLICK is 0xFFFFFFFE and is widened without a sign in a 64-bit
        // LPARAM. The expected value uses the same cast, so the two agree.
        typed.Record(WM_NOTIFY, id, static_cast<LPARAM>(header.code));
        return id == kNotifyHandled ? kNotifyAnswer : Default();
    }
    void OnDrawItem(int id, const DRAWITEMSTRUCT& item) override { typed.Record(WM_DRAWITEM, id, item.itemID); }
    // Packs both sizes into one value: 300 by 200 becomes 200 * 65536 + 300 = 13107500.
    void OnSize(UINT kind, int width, int height) override { typed.Record(WM_SIZE, kind, MAKELPARAM(width, height)); }
    BOOL OnCopyData(HWND sender, const COPYDATASTRUCT& data) override
    {
        typed.Record(WM_COPYDATA, reinterpret_cast<WPARAM>(sender), static_cast<LPARAM>(data.dwData));
        return TRUE;
    }
    // One handler serves the whole family of colour messages, so the message number is recorded
    // too. The brush is a stock object, which nobody has to delete.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override
    {
        typed.Record(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        return static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    }
    void OnDestroy() override
    {
        // Looks the object up through the window while WM_DESTROY is being handled, which shows
        // that the binding lasts beyond the start of destruction.
        boundInDestroy = BoundObject(Handle()) == this;
        CWindowBase::OnDestroy();
    }
    void OnSysCommand(UINT command, int x, int y) override { typed.Record(WM_SYSCOMMAND, command, MAKELPARAM(x, y)); }
    // Records the width it was given before changing it. The rectangle belongs to the sender, so
    // the new right edge is visible to whoever sent WM_MOVING.
    void OnMoving(UINT edge, RECT& rect) override
    {
        typed.Record(WM_MOVING, edge, rect.right - rect.left);
        rect.right = rect.left + kMovingWidth;
    }
    void OnWindowPosChanging(WINDOWPOS& pos) override { typed.Record(WM_WINDOWPOSCHANGING, pos.flags, pos.cx); }
    void OnActivate(UINT state, bool minimized, HWND other) override
    {
        // Puts the two decoded values back into the layout of the original wParam: WA_CLICKACTIVE
        // is 2, so with the minimized flag set the result is 0x00010002.
        typed.Record(WM_ACTIVATE, MAKEWPARAM(state, minimized ? 1 : 0), reinterpret_cast<LPARAM>(other));
    }
    void OnEndSession(bool ending, UINT flags) override { typed.Record(WM_ENDSESSION, ending, flags); }
    LRESULT OnPowerBroadcast(UINT event, LPARAM data) override
    {
        typed.Record(WM_POWERBROADCAST, event, data);
        // Refuses only the suspend query and answers other events with TRUE, so the test can tell
        // the handler's own answer from a fixed one.
        return event == PBT_APMQUERYSUSPEND ? BROADCAST_QUERY_DENY : TRUE;
    }
};

// A window class whose every window makes its own object; counts the objects alive.
int g_ownedAlive = 0;
// The window procedure constructs the object, so the test cannot pass it anything; this global is
// how it makes the constructor fail.
bool g_ownedThrows = false;

// Has the one-argument constructor that OwnedWindowProc needs to make an object for a new window.
class COwnedProbe : public vig::CWindowBase {
public:
    explicit COwnedProbe(HWND) : CWindowBase(L"COwnedProbe::WindowProc", Kind::Window)
    {
        // Throws before counting. The destructor does not run for an object whose constructor
        // threw, so g_ownedAlive stays balanced.
        if (g_ownedThrows) throw std::runtime_error("no object");
        ++g_ownedAlive;
    }
    ~COwnedProbe() override { --g_ownedAlive; }
};

// A standard edit control taken over.
class CProbeEdit : public vig::CSubclassedControl {
public:
    MessageRecorder seen{WM_GETTEXTLENGTH, kByNumber, WM_DESTROY, WM_NCDESTROY};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.Record(message, wParam, 0);
        if (message == kThrow) throw std::runtime_error("edit probe failed");
        if (message == kByNumber) return kByNumberAnswer;
        // Hands the message on to the control's own procedure, which is how the edit control still
        // reports its text length.
        return CSubclassedControl::WindowProc(message, wParam, lParam);
    }
};

// A modal dialog whose steps the test gives.
class CProbeDialog : public vig::CModalDialog {
public:
    CProbeDialog(const DLGTEMPLATE* dialogTemplate, HWND owner)
        : CModalDialog(dialogTemplate, owner, ::GetModuleHandleW(nullptr))
    {
    }

    using CModalDialog::End;

    std::function<void(CProbeDialog&)> onInit;
    std::function<void(CProbeDialog&, int, UINT)> onCommand;
    // Starts as true, so the check for a disabled owner passes only if OnInit really ran and
    // looked.
    bool ownerEnabledInInit = true;
    LRESULT notifyAnswer = 0;
    LRESULT powerAnswer = 0;

protected:
    // Sends two messages to its own dialog while it is being initialised and keeps the answers.
    // They come back through the dialog procedure, where a plain return value would not reach the
    // sender. The test's hook runs last, after the safety timer is set, so whatever it does cannot
    // hang the program.
    BOOL OnInit() override
    {
        ownerEnabledInInit = ::IsWindowEnabled(m_hWndOwner) != FALSE;
        // A dialog that never ends must not hang the test program.
        ::SetTimer(m_hWnd, kSafetyTimer, 10000, nullptr);
        NMHDR header{m_hWnd, static_cast<UINT_PTR>(kNotifyHandled), NM_CLICK};
        notifyAnswer = DialogWindow().Send(WM_NOTIFY, kNotifyHandled, reinterpret_cast<LPARAM>(&header));
        powerAnswer = DialogWindow().Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0);
        if (onInit) onInit(*this);
        return TRUE;
    }
    LRESULT OnNotify(int id, NMHDR&) override { return id == kNotifyHandled ? kNotifyAnswer : Default(); }
    LRESULT OnPowerBroadcast(UINT, LPARAM) override { return BROADCAST_QUERY_DENY; }
    void OnCommand(int id, UINT code) override
    {
        if (onCommand) onCommand(*this, id, code);
    }
    void OnTimer(UINT_PTR id) override
    {
        // Other timers are ignored. The -99 below is none of the results the tests expect, so
        // Run's value fails as well.
        if (id != kSafetyTimer) return;
        ADD_FAILURE() << "the dialog did not end";
        End(-99);
    }
};

class WindowBaseTest : public testing::Test {
protected:
    // Runs once for all tests of the fixture, because a class name can be registered only once per
    // module while it is in use. The zeroed structures leave out cursor, icon and background,
    // which these windows do not need.
    static void SetUpTestSuite()
    {
        WNDCLASSW bound{};
        bound.lpfnWndProc = &vig::CWindowBase::BoundWindowProc;
        bound.hInstance = ::GetModuleHandleW(nullptr);
        bound.lpszClassName = kBoundClass;
        ::RegisterClassW(&bound);
        WNDCLASSW owned{};
        // The procedure is instantiated for one object type, so each window of this class gets a
        // COwnedProbe of its own.
        owned.lpfnWndProc = &vig::CWindowBase::OwnedWindowProc<COwnedProbe>;
        owned.hInstance = ::GetModuleHandleW(nullptr);
        owned.lpszClassName = kOwnedClass;
        ::RegisterClassW(&owned);
    }

    void SetUp() override
    {
        m_owner = wintest::TopLevelWindow(L"Window base owner", 20, 20, 300, 200);
        ASSERT_TRUE(m_owner) << "no top-level window: is the virtual display running?";
    }

    HWND Owner() const { return m_owner.Get(); }

    vig::UniqueWindow m_owner;
};

// Follows one window from creation to destruction. The handle must be set as soon as Create
// returns and null once the window is destroyed, while the object itself lives on to be checked.
TEST_F(WindowBaseTest, TheObjectIsBoundFromTheFirstMessageOnAndLetGoOfAtNcDestroy)
{
    CProbeWindow window;
    const HWND hWnd = window.Create();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(window.Handle(), hWnd);
    EXPECT_EQ(CProbeWindow::BoundObject(hWnd), &window);
    EXPECT_EQ(window.Create(), nullptr) << "one window per object";

    ::DestroyWindow(hWnd);

    EXPECT_TRUE(window.boundInDestroy) << "WM_DESTROY reaches a bound object";
    EXPECT_EQ(window.Handle(), nullptr);
    // OnCreate sees its window before WindowProc sees WM_NCCREATE; nothing comes after WM_NCDESTROY.
    EXPECT_TRUE(window.raw.Matches({{kOnCreateSeen, TRUE}, {WM_NCCREATE}, {WM_CREATE}, {WM_DESTROY}, {WM_NCDESTROY}}));
    // Sending to a destroyed handle gives 0; a window still served by the probe would answer 4711.
    EXPECT_EQ(::SendMessageW(hWnd, kByNumber, 0, 0), 0) << "the window is gone";
}

TEST_F(WindowBaseTest, TypedHandlersGetTheDecodedArgumentsAndGiveTheAnswer)
{
    CProbeWindow window;
    ASSERT_NE(window.Create(), nullptr);
    const vig::UniqueWindow button(::CreateWindowExW(0, L"BUTTON", L"B", WS_CHILD, 0, 0, 10, 10, window.Handle(),
                                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                                                     ::GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(button);
    // Not a real device context. The handler only records the value and never draws with it, so a
    // recognisable number is enough.
    const HDC dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(0x1234));
    NMHDR handled{button.Get(), static_cast<UINT_PTR>(kNotifyHandled), NM_CLICK};
    NMHDR declined{button.Get(), static_cast<UINT_PTR>(kNotifyDeclined), NM_DBLCLK};
    DRAWITEMSTRUCT draw{};
    draw.itemID = 920;
    COPYDATASTRUCT copy{9, 0, nullptr};
    // Its width is 210 - 10 = 200, which OnMoving has to see before setting it to 150.
    RECT moving{10, 20, 210, 140};
    WINDOWPOS pos{};
    pos.flags = SWP_SHOWWINDOW | SWP_NOMOVE;
    pos.cx = 240;
    const auto brush = reinterpret_cast<LRESULT>(::GetStockObject(GRAY_BRUSH));
    const auto buttonParam = reinterpret_cast<LPARAM>(button.Get());
    // One message to send, the calls expected in the typed handlers and the value SendMessage has
    // to return. An empty `typed` means that no typed handler may be called.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<vigtest::ExpectedMessage> typed;
        LRESULT answer;
    };
    // The lParam values point at the locals above, so those must outlive the loop that sends the
    // messages.
    const std::vector<Case> cases = {
        {"command",
         WM_COMMAND,
         MAKEWPARAM(kButtonId, BN_CLICKED),
         buttonParam,
         {{WM_COMMAND, kButtonId, BN_CLICKED}},
         0},
        {"menu command", WM_COMMAND, MAKEWPARAM(900, 0), 0, {{WM_COMMAND, 900, 0}}, 0},
        {"timer", WM_TIMER, 42, 0, {{WM_TIMER, 42}}, 0},
        {"notification answered",
         WM_NOTIFY,
         kNotifyHandled,
         reinterpret_cast<LPARAM>(&handled),
         {{WM_NOTIFY, kNotifyHandled, static_cast<LPARAM>(NM_CLICK)}},
         kNotifyAnswer},
        {"notification left to the default",
         WM_NOTIFY,
         kNotifyDeclined,
         reinterpret_cast<LPARAM>(&declined),
         {{WM_NOTIFY, kNotifyDeclined, static_cast<LPARAM>(NM_DBLCLK)}},
         0},
        {"menu item drawn", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), {{WM_DRAWITEM, 0, 920}}, TRUE},
        {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), {{WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)}}, 0},
        {"copied data",
         WM_COPYDATA,
         reinterpret_cast<WPARAM>(Owner()),
         reinterpret_cast<LPARAM>(&copy),
         {{WM_COPYDATA, reinterpret_cast<WPARAM>(Owner()), 9}},
         TRUE},
        {"static colour",
         WM_CTLCOLORSTATIC,
         reinterpret_cast<WPARAM>(dc),
         buttonParam,
         {{WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), buttonParam}},
         brush},
        {"system command", WM_SYSCOMMAND, 912, MAKELPARAM(30, 40), {{WM_SYSCOMMAND, 912, MAKELPARAM(30, 40)}}, 0},
        {"moving", WM_MOVING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&moving), {{WM_MOVING, WMSZ_RIGHT, 200}}, TRUE},
        {"position changing",
         WM_WINDOWPOSCHANGING,
         0,
         reinterpret_cast<LPARAM>(&pos),
         {{WM_WINDOWPOSCHANGING, SWP_SHOWWINDOW | SWP_NOMOVE, 240}},
         0},
        {"activated",
         WM_ACTIVATE,
         MAKEWPARAM(WA_CLICKACTIVE, 1),
         reinterpret_cast<LPARAM>(Owner()),
         {{WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), reinterpret_cast<LPARAM>(Owner())}},
         0},
        {"session ends",
         WM_ENDSESSION,
         TRUE,
         static_cast<LPARAM>(ENDSESSION_LOGOFF),
         {{WM_ENDSESSION, 1, static_cast<LPARAM>(ENDSESSION_LOGOFF)}},
         0},
        {"power event",
         WM_POWERBROADCAST,
         PBT_APMRESUMEAUTOMATIC,
         0,
         {{WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0}},
         TRUE},
        {"suspend query refused",
         WM_POWERBROADCAST,
         PBT_APMQUERYSUSPEND,
         1,
         {{WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 1}},
         BROADCAST_QUERY_DENY},
        {"a message by number reaches only the raw procedure", kByNumber, 1, 2, {}, kByNumberAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what creating the window and its button, or the previous case, may have left
        // behind.
        window.typed.Clear();
        // The window belongs to this thread, so SendMessage calls its procedure directly and the
        // handlers are done when it returns.
        EXPECT_EQ(::SendMessageW(window.Handle(), c.message, c.wParam, c.lParam), c.answer);
        EXPECT_TRUE(window.typed.Matches(c.typed));
    }
    // The handler left the left edge at 10 and moved the right one from 210 to 160.
    EXPECT_EQ(moving.right - moving.left, kMovingWidth) << "a moving handler changes the rectangle";
}

// Five places where a handler or constructor can throw. Each block checks both the answer the
// caller gets and the line in the trace.
TEST_F(WindowBaseTest, AHandlerThatThrowsIsTracedAndAnsweredAndNeverReachesTheSystem)
{
    // Captures over all blocks, so counts add up through the test. Each block therefore looks for
    // text of its own: "0x0429 : edit probe failed" does not contain "0x0429 : probe failed", and
    // both counts stay at 1.
    const vigtest::TraceCapture trace;
    {
        SCOPED_TRACE("a message of a created window");
        CProbeWindow window;
        ASSERT_NE(window.Create(), nullptr);
        EXPECT_EQ(::SendMessageW(window.Handle(), kThrow, 0, 0), 0);
        EXPECT_EQ(::SendMessageW(window.Handle(), kByNumber, 0, 0), kByNumberAnswer) << "the window goes on";
        ::DestroyWindow(window.Handle());
        EXPECT_NE(trace.Text().find(L"CProbeWindow::WindowProc"), std::wstring::npos);
        EXPECT_EQ(trace.Count(L"exception in message 0x0429 : probe failed"), 1);
    }
    {
        SCOPED_TRACE("WM_CREATE fails the creation");
        CProbeWindow window;
        window.throwInCreate = true;
        // A failing WM_CREATE makes the system destroy the half-made window, so Create returns
        // null and the object has to end up without a handle.
        EXPECT_EQ(window.Create(), nullptr);
        EXPECT_EQ(window.Handle(), nullptr) << "the failed window let go of its object";
        EXPECT_EQ(trace.Count(L"exception in message 0x0001 : probe failed"), 1);
    }
    {
        SCOPED_TRACE("a window whose object cannot be made is not created");
        g_ownedThrows = true;
        const HWND hWnd = ::CreateWindowExW(0, kOwnedClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            ::GetModuleHandleW(nullptr), nullptr);
        // Reset straight after the call, so later windows of this class get their objects again.
        g_ownedThrows = false;
        EXPECT_EQ(hWnd, nullptr);
        EXPECT_EQ(g_ownedAlive, 0);
        // 0x0081 is WM_NCCREATE: the object is made while that message is handled, and refusing it
        // stops the creation.
        EXPECT_EQ(trace.Count(L"exception in message 0x0081 : no object"), 1);
    }
    {
        SCOPED_TRACE("a control taken over");
        const vig::UniqueWindow edit(::CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD, 0, 0, 50, 20, Owner(), nullptr,
                                                       ::GetModuleHandleW(nullptr), nullptr));
        // Declared after the control, so it is destroyed first and lets go while the edit window
        // still exists.
        CProbeEdit probe;
        ASSERT_TRUE(probe.Attach(edit.Get()));
        EXPECT_EQ(::SendMessageW(edit.Get(), kThrow, 0, 0), 0);
        EXPECT_EQ(::SendMessageW(edit.Get(), WM_GETTEXTLENGTH, 0, 0), 3) << "the control goes on";
        EXPECT_EQ(trace.Count(L"exception in message 0x0429 : edit probe failed"), 1);
        EXPECT_NE(trace.Text().find(L"CSubclassedControl::WindowProc"), std::wstring::npos);
    }
    {
        SCOPED_TRACE("a modal dialog ends with -1");
        DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 160, 60, L"Modal probe");
        dialog.Button(IDOK, L"OK", 50, 30, true);
        CProbeDialog probe(dialog.Get(), Owner());
        // Posted, so the command arrives through the dialog's own message loop after
        // initialisation and not inside OnInit.
        probe.onInit = [](CProbeDialog& d) { d.DialogWindow().Post(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); };
        // Never calls End; the dialog closes only because the exception does it, and -1 cannot be
        // confused with a result given by the test.
        probe.onCommand = [](CProbeDialog&, int, UINT) { throw std::runtime_error("probe failed"); };
        EXPECT_EQ(probe.Run(), -1);
        EXPECT_TRUE(::IsWindowEnabled(Owner()));
        EXPECT_NE(trace.Text().find(L"CModalDialog::DialogProc"), std::wstring::npos);
        EXPECT_EQ(trace.Count(L"exception in message 0x0111 : probe failed"), 1);
    }
}

// Two windows of the same class must have two separate objects, and destroying one must leave the
// other alone: the count goes 2, 1, 0.
TEST_F(WindowBaseTest, OwnedObjectsLiveAndDieWithTheirWindows)
{
    const HWND first = ::CreateWindowExW(0, kOwnedClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    const HWND second = ::CreateWindowExW(0, kOwnedClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_ownedAlive, 2);
    ::DestroyWindow(first);
    EXPECT_EQ(g_ownedAlive, 1);
    ::DestroyWindow(second);
    EXPECT_EQ(g_ownedAlive, 0);
}

// Goes through the ways a control is let go of: by Detach, by the destruction of the control and
// by the destruction of the object. After the first and the last, the control must work on its own
// again.
TEST_F(WindowBaseTest, AControlTakenOverPassesOnWhatItDoesNotHandleAndIsLetGoOf)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    vig::UniqueWindow edit(
        ::CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD, 0, 0, 50, 20, Owner(), nullptr, instance, nullptr));
    ASSERT_TRUE(edit);
    CProbeEdit probe;
    CProbeEdit other;
    EXPECT_FALSE(probe.Attach(nullptr));
    ASSERT_TRUE(probe.Attach(edit.Get()));
    // The refused object must leave the first one in charge, which the recorded sequence of
    // `probe` confirms below.
    EXPECT_FALSE(other.Attach(edit.Get())) << "one object per control";

    EXPECT_EQ(::SendMessageW(edit.Get(), WM_GETTEXTLENGTH, 0, 0), 3) << "the control's own procedure answers";
    EXPECT_EQ(::SendMessageW(edit.Get(), kByNumber, 0, 0), kByNumberAnswer);
    // Both messages went through the object, though only the second was answered by it.
    EXPECT_TRUE(probe.seen.Matches({{WM_GETTEXTLENGTH}, {kByNumber}}));

    probe.Detach();
    EXPECT_EQ(probe.Handle(), nullptr);
    // The edit control does not know this message and answers 0 in place of 4711.
    EXPECT_EQ(::SendMessageW(edit.Get(), kByNumber, 0, 0), 0) << "the control has its own procedure back";
    ASSERT_TRUE(other.Attach(edit.Get())) << "a control let go of can be taken over again";

    // Leaves only the messages of the destruction that follows.
    other.seen.Clear();
    // Destroys the edit window while `other` is still attached.
    edit.Reset();
    EXPECT_EQ(other.Handle(), nullptr) << "WM_NCDESTROY lets go of the control";
    EXPECT_TRUE(other.seen.Matches({{WM_DESTROY}, {WM_NCDESTROY}}));

    // An object that goes before its control gives the control its own procedure back.
    vig::UniqueWindow second(
        ::CreateWindowExW(0, L"EDIT", L"abcd", WS_CHILD, 0, 0, 50, 20, Owner(), nullptr, instance, nullptr));
    {
        CProbeEdit shortLived;
        ASSERT_TRUE(shortLived.Attach(second.Get()));
    }
    // The text "abcd" has 4 characters, so the answer shows the control still works after the
    // object is gone.
    EXPECT_EQ(::SendMessageW(second.Get(), WM_GETTEXTLENGTH, 0, 0), 4);
    EXPECT_EQ(::SendMessageW(second.Get(), kByNumber, 0, 0), 0);
}

// Runs the dialog once per button and checks the owner, the answers kept by OnInit and the
// commands that arrived.
TEST_F(WindowBaseTest, AModalDialogRunsWithItsOwnerDisabledAndReturnsTheResultOfEnd)
{
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 160, 60, L"Modal probe");
    dialog.Button(IDOK, L"OK", 20, 30, true).Button(IDCANCEL, L"Cancel", 90, 30);
    struct Case {
        const char* name;
        WORD command;
        INT_PTR result;
    };
    // For OK the result 7 differs from the id IDOK, which is 1, so Run must be returning the value
    // given to End and not the command.
    for (const Case& c : {Case{"OK", IDOK, 7}, Case{"Cancel", IDCANCEL, 2}}) {
        SCOPED_TRACE(c.name);
        CProbeDialog probe(dialog.Get(), Owner());
        // Keeps the handle beyond the run, because the dialog's own Handle() is null by then and
        // could not show that the window is gone.
        HWND shown = nullptr;
        probe.onInit = [&](CProbeDialog& d) {
            shown = d.Handle();
            // Carries the button's handle in lParam, as a real click on the button does.
            d.DialogWindow().Post(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(d.DialogWindow().Item(c.command).Handle()));
        };
        std::vector<std::pair<int, UINT>> commands;
        probe.onCommand = [&](CProbeDialog& d, int id, UINT code) {
            commands.emplace_back(id, code);
            d.End(c.result);
        };

        EXPECT_EQ(probe.Run(), c.result);

        EXPECT_FALSE(probe.ownerEnabledInInit) << "the owner is disabled while the dialog runs";
        EXPECT_TRUE(::IsWindowEnabled(Owner()));
        EXPECT_EQ(probe.notifyAnswer, kNotifyAnswer) << "a dialog's notification answer goes through DWLP_MSGRESULT";
        EXPECT_EQ(probe.powerAnswer, BROADCAST_QUERY_DENY) << "so does its answer to a power event";
        // Stops the test here if no command arrived, since the next line reads the first element.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0], std::make_pair(static_cast<int>(c.command), static_cast<UINT>(BN_CLICKED)));
        EXPECT_EQ(probe.Handle(), nullptr);
        EXPECT_FALSE(::IsWindow(shown));
    }
}

} // namespace
