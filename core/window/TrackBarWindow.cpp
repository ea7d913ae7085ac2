// The track bar's window procedure: its state block, commands, mouse, keys and notifications.
#include "window/CMeterWindow.h"
#include "window/MeterClasses.h"
#include "window/TrackBarBlock.h"
#include "window/WindowStateBlock.h"
#include "window/portable/TrackBarLayout.h"

#include "win/Window.h"

#include <windowsx.h>

#include <cstdint>

namespace vig {

namespace {

// The thumb can be grabbed a little beside, above and below its outline.
constexpr int kGrabSideways = 5;
constexpr int kGrabAbove = 8;
constexpr int kGrabBelow = 12;
// Bit 30 of WM_KEYDOWN's lParam is set when the key was already down, that is, on the keyboard's
// auto-repeat.
constexpr LPARAM kKeyRepeats = 1 << 30;

TrackBarLayout LayoutOf(HWND hWnd, const TrackBarState& state)
{
    const RECT client = Window(hWnd).ClientRect();
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    return ComputeTrackBarLayout(client.right, client.bottom, state.maximum);
}

// After a move: the thumb is drawn at its new place at once, then the parent hears of it.
void ShowMove(HWND hWnd, const TrackBarState& state)
{
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::UpdateWindow(hWnd);
    const std::uint16_t value = TrackBarNotifyValue(state);
    const Window parent = Window(hWnd).Parent();
    // The second form puts the value in wParam on top of 0x80000 and the whole window handle in
    // lParam. The first packs both into lParam, the handle's low 16 bits above the value: handle
    // 0x000A1234 with value 5 gives 0x12340005.
    if (state.secondForm) {
        parent.Send(WM_HSCROLL, 0x80000 + value, reinterpret_cast<LPARAM>(hWnd));
    } else {
        const auto handleWord = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hWnd) & 0xFFFF);
        parent.Send(WM_HSCROLL, 0, static_cast<LPARAM>((handleWord << 16) | value));
    }
}

// Runs `change` on the locked state; when it moved the bar, shows the move with the block unlocked
// (the parent may send commands back).
template <typename Change>
void Move(HWND hWnd, Change change)
{
    TrackBarState after{};
    {
        const LockedState<TrackBarState> locked(hWnd);
        TrackBarState* state = locked.Get();
        // A false from `change` only means that there is no move to show; whatever it wrote to the
        // state stays.
        if (!state || !change(*state)) return;
        // The copy outlives the lock, so ShowMove reports this move even if another has changed
        // the block since.
        after = *state;
    }
    ShowMove(hWnd, after);
}

LRESULT OnCreate(HWND hWnd)
{
    // On this failure the hook has not been counted yet, and OnDestroy, finding no state block,
    // leaves the count alone.
    if (!CreateStateBlock<TrackBarState>(hWnd)) return -1;
    // From here on WM_DESTROY comes whatever this answers, and removes the hook again.
    AddTrackBarKeyHook();
    const LockedState<TrackBarState> locked(hWnd);
    if (!locked.Get()) return -1;
    InitTrackBarState(*locked.Get());
    return 0;
}

void OnDestroy(HWND hWnd)
{
    ::KillTimer(hWnd, kTimerTrackBarRepeat);
    if (::GetCapture() == hWnd) ::ReleaseCapture();
    if (StateBlockOf(hWnd)) RemoveTrackBarKeyHook();
    FreeStateBlock(hWnd);
}

LRESULT OnCommand(HWND hWnd, WPARAM command, LPARAM value)
{
    TrackBarCommandResult r;
    TrackBarState after{};
    {
        const LockedState<TrackBarState> locked(hWnd);
        TrackBarState* state = locked.Get();
        if (!state) return 0;
        // WPARAM has 64 bits in a 64-bit process. A number too big for an int becomes -1 instead
        // of being cut down to another command: 0x100000001 would otherwise turn into 1.
        const int number = command <= 0x7FFFFFFF ? static_cast<int>(command) : -1;
        r = ApplyTrackBarCommand(*state, number, static_cast<std::int64_t>(value));
        after = *state;
    }
    // ShowMove repaints as well, so `repaint` matters only for changes that the parent is not told
    // of.
    if (r.notify)
        ShowMove(hWnd, after);
    else if (r.repaint)
        ::InvalidateRect(hWnd, nullptr, FALSE);
    return static_cast<LRESULT>(r.result);
}

void OnButtonDown(HWND hWnd, int x, int y)
{
    ::SetFocus(hWnd);
    bool grabbed = false;
    Move(hWnd, [&](TrackBarState& state) {
        const TrackBarLayout layout = LayoutOf(hWnd, state);
        const TrackBarMetrics& m = layout.metrics;
        const int centre = ThumbCentre(layout, state.position);
        // PtInRect leaves out the right and bottom sides, hence the + 1 there. With centre 50 and
        // thumbHalfWidth 5, x from 40 to 60 grabs the thumb.
        const RECT grab{centre - m.thumbHalfWidth - kGrabSideways, m.lineY - m.thumbTop - kGrabAbove,
                        centre + m.thumbHalfWidth + kGrabSideways + 1, m.lineY + m.thumbTip + kGrabBelow + 1};
        if (::PtInRect(&grab, POINT{x, y})) {
            state.dragging = 1;
            grabbed = true;
            // The position has not changed, so Move must not notify the parent; `dragging` is
            // already stored in the state.
            return false;
        }
        // Beside the thumb: one page towards the click.
        const std::int64_t page = x < centre ? -state.pageStep : state.pageStep;
        // Added in 64 bits, so a position near the top of the int range cannot overflow before
        // MoveTrackBar gets it.
        return MoveTrackBar(state, std::int64_t{state.position} + page);
    });
    // Done once Move has let go of the lock. The repaint gives the thumb the checkerboard body it
    // has while dragged.
    if (grabbed) {
        ::SetCapture(hWnd);
        ::InvalidateRect(hWnd, nullptr, FALSE);
    }
}

void OnMouseMove(HWND hWnd, int x)
{
    Move(hWnd, [&](TrackBarState& state) {
        // Without a drag the first test ends the lambda with false, and a passing mouse changes
        // nothing.
        return state.dragging && MoveTrackBar(state, NearestPosition(LayoutOf(hWnd, state), x));
    });
}

void EndDrag(HWND hWnd)
{
    {
        const LockedState<TrackBarState> locked(hWnd);
        TrackBarState* state = locked.Get();
        if (!state || !state->dragging) return;
        // Cleared before the capture is released: the release sends WM_CAPTURECHANGED, which calls
        // EndDrag again, and that inner call then returns at the check above.
        state->dragging = 0;
    }
    if (::GetCapture() == hWnd) ::ReleaseCapture();
    RepaintParentArea(hWnd);
}

// One step of an arrow key: to the next position, or during a drag to the next pixel.
bool Step(HWND hWnd, TrackBarState& state, int direction)
{
    // With 10000 positions on 200 pixels, 50 positions share a pixel, so a step of one would
    // mostly leave a dragged thumb where it is drawn.
    if (state.dragging)
        return MoveTrackBar(state, NeighbouringPixelPosition(LayoutOf(hWnd, state), state.position, direction));
    return MoveTrackBar(state, std::int64_t{state.position} + direction);
}

void StopRepeat(HWND hWnd)
{
    ::KillTimer(hWnd, kTimerTrackBarRepeat);
    const LockedState<TrackBarState> locked(hWnd);
    if (TrackBarState* state = locked.Get()) state->repeatDirection = 0;
}

void OnKeyDown(HWND hWnd, WPARAM key, LPARAM flags)
{
    int direction = 0;
    switch (key) {
    case VK_PRIOR:
        Move(hWnd, [](TrackBarState& s) { return MoveTrackBar(s, std::int64_t{s.position} - s.pageStep); });
        return;
    case VK_NEXT:
        Move(hWnd, [](TrackBarState& s) { return MoveTrackBar(s, std::int64_t{s.position} + s.pageStep); });
        return;
    case VK_HOME:
        Move(hWnd, [](TrackBarState& s) { return MoveTrackBar(s, 0); });
        return;
    case VK_END:
        Move(hWnd, [](TrackBarState& s) { return MoveTrackBar(s, s.maximum); });
        return;
    case VK_LEFT:
    case VK_UP:
        direction = -1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        direction = 1;
        break;
    default:
        return;
    }
    if (flags & kKeyRepeats) {
        // A held key steps on the timer from now on, not at the keyboard's own repeat rate.
        bool start = false;
        {
            const LockedState<TrackBarState> locked(hWnd);
            TrackBarState* state = locked.Get();
            if (!state) return;
            start = state->repeatDirection != direction;
            state->repeatDirection = direction;
        }
        if (start) ::SetTimer(hWnd, kTimerTrackBarRepeat, kTrackBarRepeatMs, nullptr);
        return;
    }
    Move(hWnd, [&](TrackBarState& state) { return Step(hWnd, state, direction); });
}

void OnRepeatTimer(HWND hWnd)
{
    Move(hWnd,
         [&](TrackBarState& state) { return state.repeatDirection != 0 && Step(hWnd, state, state.repeatDirection); });
}

void SetFlag(HWND hWnd, std::int32_t TrackBarState::*flag, bool on)
{
    const LockedState<TrackBarState> locked(hWnd);
    if (TrackBarState* state = locked.Get()) state->*flag = on ? 1 : 0;
}

void Paint(HWND hWnd, HDC target)
{
    // The parent says what its static controls stand on, as it does for a static control.
    const Window parent = Window(hWnd).Parent();
    // Asked before the lock is taken, because the parent's code runs during this call and may send
    // the bar commands. The brush remains the parent's.
    const auto background =
        parent ? reinterpret_cast<HBRUSH>(
                     parent.Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(hWnd)))
               : nullptr;
    const LockedState<TrackBarState> locked(hWnd);
    if (const TrackBarState* state = locked.Get()) PaintTrackBar(target, Window(hWnd).ClientRect(), *state, background);
}

bool Handle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        result = OnCreate(hWnd);
        return true;
    case WM_DESTROY:
        OnDestroy(hWnd);
        return true;
    case WM_USER:
        result = OnCommand(hWnd, wParam, lParam);
        return true;
    case WM_LBUTTONDOWN:
        OnButtonDown(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(hWnd, GET_X_LPARAM(lParam));
        return true;
    case WM_LBUTTONUP:
        EndDrag(hWnd);
        return true;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hWnd) EndDrag(hWnd);
        return true;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, wParam, lParam);
        return true;
    case WM_KEYUP:
        if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) StopRepeat(hWnd);
        return true;
    case WM_TIMER:
        if (wParam == kTimerTrackBarRepeat) OnRepeatTimer(hWnd);
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SetFlag(hWnd, &TrackBarState::focused, message == WM_SETFOCUS);
        if (message == WM_KILLFOCUS) StopRepeat(hWnd);
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return true;
    case WM_ENABLE:
        SetFlag(hWnd, &TrackBarState::enabled, wParam != FALSE);
        RepaintParentArea(hWnd);
        return true;
    default:
        return false;
    }
}

class CTrackBarWindow final : public CMeterWindow {
public:
    explicit CTrackBarWindow(HWND) noexcept : CMeterWindow(L"TrackBarProc", &vig::Handle, &vig::Paint) {}
};

} // namespace

LRESULT CALLBACK TrackBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWindowBase::OwnedWindowProc<CTrackBarWindow>(hWnd, message, wParam, lParam);
}

} // namespace vig
