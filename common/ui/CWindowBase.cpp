#include "ui/CWindowBase.h"

#include "ui/DialogFont.h"
#include "ui/HandlerGuard.h"
#include "win/Window.h"

#include <commctrl.h>
#include <windowsx.h>

namespace vig {

namespace {

// The one subclass of a control taken over (the object is the subclass's reference data).
constexpr UINT_PTR kSubclassId = 1;
// Marks a control taken over, so that a second object does not take it too (a property: the
// system's query for a subclass is not in every import library).
constexpr wchar_t kSubclassProperty[] = L"VigSubclassedControl";

LRESULT DefaultWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // The meter classes are narrow-character ones: their windows get the narrow default handling.
    return ::IsWindowUnicode(hWnd) ? ::DefWindowProcW(hWnd, message, wParam, lParam)
                                   : ::DefWindowProcA(hWnd, message, wParam, lParam);
}

} // namespace

CWindowBase::CWindowBase(const wchar_t* traceName, Kind kind) noexcept : m_pPszTraceName(traceName), m_Kind(kind) {}

CWindowBase::~CWindowBase()
{
    // Only when the window outlives its object (Run left by an exception, an object destroyed
    // before its control): the window must not call back into an object that is gone.
    if (!m_hWnd) return;
    const HWND window = m_hWnd;
    Unbind();
    if (m_Kind != Kind::Subclass) ::DestroyWindow(window);
}

int CWindowBase::Run()
{
    MSG msg{};
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return -1;
        if (PreTranslateMessage(msg)) continue;
        if (m_Kind == Kind::Dialog && m_hWnd && ::IsDialogMessageW(m_hWnd, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

LRESULT CWindowBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (DispatchTyped(message, wParam, lParam, result)) return result;
    return DefaultProc(message, wParam, lParam);
}

void CWindowBase::OnCreate() {}

bool CWindowBase::PreTranslateMessage(MSG&) { return false; }

BOOL CWindowBase::OnInit() { return static_cast<BOOL>(Default()); }
void CWindowBase::OnCommand(int, UINT) { Default(); }
void CWindowBase::OnTimer(UINT_PTR) { Default(); }
LRESULT CWindowBase::OnNotify(int, NMHDR&) { return Default(); }
void CWindowBase::OnDrawItem(int, const DRAWITEMSTRUCT&) { Default(); }
void CWindowBase::OnMeasureItem(int, MEASUREITEMSTRUCT&) { Default(); }
HBRUSH CWindowBase::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWindowBase::OnSize(UINT, int, int) { Default(); }
BOOL CWindowBase::OnCopyData(HWND, const COPYDATASTRUCT&) { return static_cast<BOOL>(Default()); }
void CWindowBase::OnClose() { Default(); }
void CWindowBase::OnDestroy() { Default(); }
void CWindowBase::OnSysCommand(UINT, int, int) { Default(); }
void CWindowBase::OnMoving(UINT, RECT&) { Default(); }
void CWindowBase::OnWindowPosChanging(WINDOWPOS&) { Default(); }
void CWindowBase::OnActivate(UINT, bool, HWND) { Default(); }
void CWindowBase::OnEndSession(bool, UINT) { Default(); }
LRESULT CWindowBase::OnPowerBroadcast(UINT, LPARAM) { return Default(); }

LRESULT CWindowBase::Default()
{
    if (!m_Pending.active) return 0;
    if (!m_Pending.defaulted) {
        m_Pending.answer = DefaultProc(m_Pending.message, m_Pending.wParam, m_Pending.lParam);
        m_Pending.defaulted = true;
    }
    return m_Pending.answer;
}

LRESULT CWindowBase::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (m_Kind) {
    case Kind::Dialog:
        return message == WM_INITDIALOG ? TRUE : FALSE;
    case Kind::Subclass:
        return m_hWnd ? ::DefSubclassProc(m_hWnd, message, wParam, lParam) : 0;
    case Kind::Window:
    default:
        return m_hWnd ? DefaultWindowProc(m_hWnd, message, wParam, lParam) : 0;
    }
}

LRESULT CWindowBase::OnHandlerFailed(UINT message)
{
    if (m_Kind == Kind::Dialog) {
        if (m_hWnd) ::EndDialog(m_hWnd, -1);
        return TRUE;
    }
    if (message == WM_NCCREATE) return FALSE;
    return message == WM_CREATE ? -1 : 0;
}

bool CWindowBase::DispatchTyped(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Handlers may send messages to their own window: each level keeps its own pending message.
    const Pending outer = m_Pending;
    m_Pending = Pending{message, wParam, lParam, true, false, 0};
    struct Restore {
        Pending& pending;
        const Pending& outer;
        ~Restore() { pending = outer; }
    } restore{m_Pending, outer};

    Typed typed = CallInputHandler(message, wParam, lParam);
    if (typed.kind == TypedKind::None) typed = CallWindowHandler(message, wParam, lParam);
    switch (typed.kind) {
    case TypedKind::None:
        return false;
    case TypedKind::Returned:
        result = typed.answer;
        return true;
    case TypedKind::Answered:
    case TypedKind::Done:
    default:
        break;
    }
    // A handler with an answer of its own: dialogs give it through DWLP_MSGRESULT, except for the
    // messages whose answer a dialog procedure returns itself (Returned).
    const bool answered = typed.kind == TypedKind::Answered;
    if (m_Pending.defaulted) {
        result = m_Pending.answer;
    } else if (answered && m_Kind == Kind::Dialog) {
        if (m_hWnd) ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, typed.answer);
        result = TRUE;
    } else {
        result = answered ? typed.answer : HandledAnswer(message);
    }
    return true;
}

CWindowBase::Typed CWindowBase::CallInputHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return {TypedKind::Returned, OnInit()};
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return {TypedKind::Done};
    case WM_TIMER:
        OnTimer(wParam);
        return {TypedKind::Done};
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header) return {};
        return {TypedKind::Answered, OnNotify(static_cast<int>(wParam), *header)};
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item) return {};
        OnDrawItem(static_cast<int>(wParam), *item);
        return {TypedKind::Done};
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (!item) return {};
        OnMeasureItem(static_cast<int>(wParam), *item);
        return {TypedKind::Done};
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        const HWND control = message == WM_CTLCOLORDLG ? nullptr : reinterpret_cast<HWND>(lParam);
        const HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wParam), control, message);
        return {TypedKind::Returned, reinterpret_cast<LRESULT>(brush)};
    }
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return {TypedKind::Done};
    default:
        return {};
    }
}

CWindowBase::Typed CWindowBase::CallWindowHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return {TypedKind::Done};
    case WM_MOVING: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect) return {};
        OnMoving(static_cast<UINT>(wParam), *rect);
        return {TypedKind::Done};
    }
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!pos) return {};
        OnWindowPosChanging(*pos);
        return {TypedKind::Done};
    }
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), HIWORD(wParam) != 0, reinterpret_cast<HWND>(lParam));
        return {TypedKind::Done};
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!data) return {};
        return {TypedKind::Answered, OnCopyData(reinterpret_cast<HWND>(wParam), *data)};
    }
    case WM_CLOSE:
        OnClose();
        return {TypedKind::Done};
    case WM_DESTROY:
        OnDestroy();
        return {TypedKind::Done};
    case WM_ENDSESSION:
        OnEndSession(wParam != 0, static_cast<UINT>(lParam));
        return {TypedKind::Done};
    case WM_POWERBROADCAST:
        return {TypedKind::Answered, OnPowerBroadcast(static_cast<UINT>(wParam), lParam)};
    default:
        return {};
    }
}

LRESULT CWindowBase::HandledAnswer(UINT message) const noexcept
{
    if (m_Kind == Kind::Dialog) return TRUE;
    return message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_MOVING ? TRUE : 0;
}

void CWindowBase::Bind(HWND hWnd) noexcept
{
    m_hWnd = hWnd;
    if (m_Kind == Kind::Dialog)
        ::SetWindowLongPtrW(hWnd, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    else if (m_Kind == Kind::Window)
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void CWindowBase::Unbind() noexcept
{
    if (!m_hWnd) return;
    if (m_Kind == Kind::Dialog)
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
    else if (m_Kind == Kind::Window)
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    else if (::IsWindow(m_hWnd)) {
        ::RemoveWindowSubclass(m_hWnd, &SubclassProc, kSubclassId);
        ::RemovePropW(m_hWnd, kSubclassProperty);
    }
    m_hWnd = nullptr;
}

CWindowBase* CWindowBase::BoundObject(HWND hWnd) noexcept
{
    return hWnd ? reinterpret_cast<CWindowBase*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)) : nullptr;
}

LRESULT CWindowBase::Route(CWindowBase& self, UINT message, WPARAM wParam, LPARAM lParam, bool justBound) noexcept
{
    const HWND hWnd = self.m_hWnd;
    LRESULT result = 0;
    const bool ran = RunGuarded(self.m_pPszTraceName, message, [&] {
        if (self.m_Kind == Kind::Dialog && message == WM_INITDIALOG) {
            ApplySharedDialogFont(hWnd);
            // Centred on the screen, and whole in its work area when the taskbar would cover part.
            Window(hWnd).CentreOnScreen();
            Window(hWnd).KeepInWorkArea();
        }
        if (justBound) self.OnCreate();
        result = self.WindowProc(message, wParam, lParam);
    });
    if (!ran && !RunGuarded(self.m_pPszTraceName, message, [&] { result = self.OnHandlerFailed(message); })) result = 0;
    // The last message of the window: the object lets go of it (the handlers have seen it).
    if (message == WM_NCDESTROY && self.m_hWnd == hWnd) self.Unbind();
    return result;
}

LRESULT CALLBACK CWindowBase::BoundWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool justBound = false;
    CWindowBase* self = BoundObject(hWnd);
    if (message == WM_NCCREATE && !self) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = create ? static_cast<CWindowBase*>(create->lpCreateParams) : nullptr;
        if (self) {
            self->Bind(hWnd);
            justBound = true;
        }
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO of a top-level window) reach no object.
    if (!self) return DefaultWindowProc(hWnd, message, wParam, lParam);
    return Route(*self, message, wParam, lParam, justBound);
}

HWND CWindowBase::CreateBound(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                              int width, int height, HWND parent, HINSTANCE instance) noexcept
{
    if (m_hWnd || m_Kind != Kind::Window) return nullptr;
    return ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr, instance, this);
}

LRESULT CWindowBase::DispatchOwned(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Maker make) noexcept
{
    bool justBound = false;
    CWindowBase* self = BoundObject(hWnd);
    if (message == WM_NCCREATE && !self) {
        std::unique_ptr<CWindowBase> made;
        // Without its object the window cannot work: FALSE makes the creation fail.
        if (!RunGuarded(L"CWindowBase::OwnedWindowProc", message, [&] { made = make(hWnd); }) || !made) return FALSE;
        self = made.release(); // owned by the window from here until WM_NCDESTROY
        self->Bind(hWnd);
        justBound = true;
    }
    if (!self) return DefaultWindowProc(hWnd, message, wParam, lParam);
    const LRESULT result = Route(*self, message, wParam, lParam, justBound);
    if (message == WM_NCDESTROY) {
        self->Unbind();
        const std::unique_ptr<CWindowBase> owned(self);
    }
    return result;
}

INT_PTR CALLBACK CWindowBase::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowBase* self = nullptr;
    if (message == WM_INITDIALOG) {
        // Messages before this one (WM_SETFONT, the frame's creation) reach no object.
        self = reinterpret_cast<CWindowBase*>(lParam);
        if (!self || self->m_Kind != Kind::Dialog) return FALSE;
        self->Bind(hWnd);
        return Route(*self, message, wParam, lParam, true);
    }
    self = reinterpret_cast<CWindowBase*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    if (!self) return FALSE;
    return Route(*self, message, wParam, lParam, false);
}

bool CWindowBase::AttachSubclass(HWND control) noexcept
{
    if (m_Kind != Kind::Subclass || !control || !::IsWindow(control)) return false;
    if (::GetPropW(control, kSubclassProperty)) return false;
    DetachSubclass();
    if (!::SetPropW(control, kSubclassProperty, this)) return false;
    if (!::SetWindowSubclass(control, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        ::RemovePropW(control, kSubclassProperty);
        return false;
    }
    m_hWnd = control;
    const bool ran = RunGuarded(m_pPszTraceName, 0, [&] { OnCreate(); });
    if (!ran) {
        DetachSubclass();
        return false;
    }
    return true;
}

void CWindowBase::DetachSubclass() noexcept
{
    if (m_Kind == Kind::Subclass) Unbind();
}

LRESULT CALLBACK CWindowBase::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR object)
{
    auto* self = reinterpret_cast<CWindowBase*>(object);
    if (!self || self->m_hWnd != hWnd) return ::DefSubclassProc(hWnd, message, wParam, lParam);
    return Route(*self, message, wParam, lParam, false);
}

} // namespace vig
