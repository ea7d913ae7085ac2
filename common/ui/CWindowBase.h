#pragma once
// The base of every window of both programs: dialogs, top-level windows, custom controls and
// standard controls taken over. It binds the object to its window, runs every message through one
// guarded thunk (no C++ exception ever reaches the system; a failure is traced and answered) and
// decodes the common messages for typed handlers. WindowProc stays the raw procedure: a window
// overrides it for what it handles by number (WM_USER-based messages) and passes the rest on to
// the base, which dispatches the typed handlers and then the default handling.
//
// The ways a window gets its object, each bound here only:
//   - dialogs: the object is the dialog's creation parameter (CModelessDialog, CModalDialog);
//   - windows of a class whose procedure is BoundWindowProc, made with CreateBound;
//   - windows of a class whose procedure is OwnedWindowProc<T>: each window makes its own T;
//   - a control that exists already, taken over with AttachSubclass.
// The object lets go of its window on WM_NCDESTROY (an owned object is deleted then).
//
// The virtual operations keep this order; derived windows append theirs after them:
//   destructor, Run, WindowProc, OnCreate, PreTranslateMessage, the typed handlers (in the order
//   declared below), OnHandlerFailed.

#include <windows.h>

#include <memory>

namespace vig {

class CWindowBase {
public:
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    // A window still bound is let go of (and a dialog or created window destroyed) without calling
    // back into the object.
    virtual ~CWindowBase();

    // Dispatches this thread's messages (PreTranslateMessage first, then a dialog's keys) until a
    // quit message comes and returns its value; -1 when the message queue fails. The dialogs create
    // their window first.
    virtual int Run();

    // Per-message dispatch. A dialog answers as a dialog procedure does (TRUE when handled), any
    // other window as a window procedure. The base dispatches the typed handlers below and leaves
    // every other message to the default handling (DefaultProc).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The object has just been bound to its window (a dialog: on WM_INITDIALOG, before WindowProc
    // sees it). Empty here.
    virtual void OnCreate();

    // Sees each message of Run's loop first; true keeps it from dispatch.
    virtual bool PreTranslateMessage(MSG& msg);

    HWND Handle() const noexcept { return m_hWnd; }

    // The procedure of a window class whose windows are made with CreateBound.
    static LRESULT CALLBACK BoundWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The procedure of a window class whose every window makes its own TWindow(HWND) as it is
    // created (WM_NCCREATE; an object that cannot be made fails the creation) and deletes it with
    // the window.
    template <typename TWindow>
    static LRESULT CALLBACK OwnedWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DispatchOwned(hWnd, message, wParam, lParam, [](HWND window) -> std::unique_ptr<CWindowBase> {
            return std::make_unique<TWindow>(window);
        });
    }

protected:
    // How the object is bound, which decides the default handling and the answers.
    enum class Kind {
        Window,   // a window made by CreateBound or by an owned-window class: DefWindowProc
        Dialog,   // a dialog: FALSE (TRUE for WM_INITDIALOG), results through DWLP_MSGRESULT
        Subclass, // a control taken over: the control's own procedure
    };

    // `traceName` (a literal) names the procedure in the trace line of a failed handler.
    CWindowBase(const wchar_t* traceName, Kind kind) noexcept;

    // The typed handlers. A handler that returns has handled its message (a dialog answers TRUE, a
    // window 0, TRUE for WM_DRAWITEM, WM_MEASUREITEM and WM_MOVING); one that wants the default
    // handling too calls Default(). The base's handlers do only that. A handler with an answer of its
    // own gives it to a dialog's caller through DWLP_MSGRESULT.
    // WM_INITDIALOG: TRUE has the system set the default focus.
    virtual BOOL OnInit();
    // WM_COMMAND: the command or control `id`, the notification `code` (0 for menus, 1 for accelerators).
    virtual void OnCommand(int id, UINT code);
    virtual void OnTimer(UINT_PTR id);
    // WM_NOTIFY from control `id`: the notification's answer.
    virtual LRESULT OnNotify(int id, NMHDR& header);
    // WM_DRAWITEM and WM_MEASUREITEM of control `id` (0: a menu).
    virtual void OnDrawItem(int id, const DRAWITEMSTRUCT& item);
    virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT& item);
    // WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX: the brush,
    // `control` null for the dialog itself.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT message);
    // WM_SIZE: the kind of change (SIZE_*) and the new client size.
    virtual void OnSize(UINT kind, int width, int height);
    // WM_COPYDATA from `sender`: TRUE when the data was taken.
    virtual BOOL OnCopyData(HWND sender, const COPYDATASTRUCT& data);
    virtual void OnClose();
    // WM_DESTROY; the window is still there. The object lets go of it on WM_NCDESTROY.
    virtual void OnDestroy();
    // WM_SYSCOMMAND: the command (SC_* or an item the window added to its system menu) and the
    // cursor's screen position (-1 or 0 when the command did not come from the mouse).
    virtual void OnSysCommand(UINT command, int x, int y);
    // WM_MOVING: the edge or corner being moved (WMSZ_*) and the window's screen rectangle, which the
    // handler may change (a window answers TRUE when handled).
    virtual void OnMoving(UINT edge, RECT& rect);
    // WM_WINDOWPOSCHANGING: the coming size, place and flags, which the handler may change.
    virtual void OnWindowPosChanging(WINDOWPOS& pos);
    // WM_ACTIVATE: WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE, whether the window is minimized, and the
    // window that gives up or takes the activation (may be null).
    virtual void OnActivate(UINT state, bool minimized, HWND other);
    // WM_ENDSESSION: whether the session ends, and its ENDSESSION_* flags.
    virtual void OnEndSession(bool ending, UINT flags);
    // WM_POWERBROADCAST: the event (PBT_*) and its data; the answer is TRUE, or BROADCAST_QUERY_DENY
    // to refuse a suspend query.
    virtual LRESULT OnPowerBroadcast(UINT event, LPARAM data);

    // Inside a typed handler: runs the default handling of the message being handled and makes its
    // answer the message's answer.
    LRESULT Default();
    // The default handling of any message (see Kind).
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // What a message whose handler threw answers; the exception has been traced. A dialog ends with
    // -1; a window fails its creation on WM_NCCREATE and WM_CREATE and answers 0 otherwise.
    virtual LRESULT OnHandlerFailed(UINT message);

    // Creates a window of a class whose procedure is BoundWindowProc, bound to this object from its
    // first messages on. Null when it cannot be created or the object has a window already.
    HWND CreateBound(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HINSTANCE instance) noexcept;

    // Takes over the existing `control`: its messages reach WindowProc first, the default handling is
    // the control's own procedure. False when the control is missing or already taken over by an
    // object; a control taken over before is let go of first.
    bool AttachSubclass(HWND control) noexcept;
    // Gives a taken-over control its own procedure back.
    void DetachSubclass() noexcept;

    // The dialog procedure of the dialog bases: the creation parameter is the object.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The object of a window bound by CreateBound or an owned-window class; null when none.
    static CWindowBase* BoundObject(HWND hWnd) noexcept;

    HWND m_hWnd = nullptr; // from the binding until WM_NCDESTROY

private:
    using Maker = std::unique_ptr<CWindowBase> (*)(HWND);
    static LRESULT DispatchOwned(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Maker make) noexcept;
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    // The one guarded thunk: every message of every bound window passes here.
    static LRESULT Route(CWindowBase& self, UINT message, WPARAM wParam, LPARAM lParam, bool justBound) noexcept;
    void Bind(HWND hWnd) noexcept;
    void Unbind() noexcept;
    bool DispatchTyped(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // What a typed handler made of its message: no typed handler (None), handled with the standard
    // answer (Done), an answer of its own (Answered), or the answer the procedure returns as it is,
    // also for a dialog (Returned: WM_INITDIALOG and the colour messages).
    enum class TypedKind { None, Done, Answered, Returned };
    struct Typed {
        TypedKind kind = TypedKind::None;
        LRESULT answer = 0;
    };
    // The typed handlers by group: input and drawing, the window's own state.
    Typed CallInputHandler(UINT message, WPARAM wParam, LPARAM lParam);
    Typed CallWindowHandler(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandledAnswer(UINT message) const noexcept;

    // The message a typed handler is handling, for Default().
    struct Pending {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool active = false;
        bool defaulted = false;
        LRESULT answer = 0;
    };

    const wchar_t* m_pPszTraceName;
    Kind m_Kind;
    Pending m_Pending;
};

} // namespace vig
