// The ink meter's window procedure: its state block, its commands, enabling, clicks and painting.
#include "window/CMeterWindow.h"
#include "window/InkMeterBlock.h"
#include "window/MeterClasses.h"
#include "window/WindowStateBlock.h"
#include "window/portable/InkMeterCommands.h"
#include "window/portable/InkMeterLook.h"

#include "win/Handles.h"
#include "win/Window.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vig {

namespace {

// Builds the palette in a byte buffer, because LOGPALETTE ends in an array declared with a single
// entry. That entry is counted in sizeof, so the buffer has room for one more than is used.
UniquePalette MakeGreyPalette()
{
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + kGreyPaletteEntries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(memory.data());
    // The version number GDI expects in a logical palette.
    palette->palVersion = 0x300;
    palette->palNumEntries = kGreyPaletteEntries;
    for (int n = 0; n < kGreyPaletteEntries; ++n) {
        const auto level = static_cast<BYTE>(GreyPaletteLevel(n));
        palette->palPalEntry[n] = PALETTEENTRY{level, level, level, 0};
    }
    return UniquePalette(::CreatePalette(palette));
}

// Opaque meters repaint themselves; transparent ones have the parent repaint what lies under them
// first, and themselves on top.
void Repaint(HWND hWnd, bool opaque)
{
    if (opaque)
        ::InvalidateRect(hWnd, nullptr, FALSE);
    else
        RepaintParentArea(hWnd);
}

LRESULT OnCreate(HWND hWnd)
{
    // A result of -1 from WM_CREATE makes the creation of the window fail.
    if (!CreateStateBlock<InkMeterBlock>(hWnd)) return -1;
    const LockedState<InkMeterBlock> locked(hWnd);
    InkMeterBlock* block = locked.Get();
    if (!block) return -1;
    InitInkMeterState(block->state);
    // The block is a plain structure and deletes nothing itself, so it takes the bare handle over
    // and OnDestroy has to delete it.
    block->palette = MakeGreyPalette().Release();
    return 0;
}

void OnDestroy(HWND hWnd)
{
    {
        const LockedState<InkMeterBlock> locked(hWnd);
        InkMeterBlock* block = locked.Get();
        // The inner scope unlocks the block before it is freed below. The handle is cleared in the
        // same step, so the block does not keep a deleted palette.
        if (block) ::DeleteObject(std::exchange(block->palette, nullptr));
    }
    FreeStateBlock(hWnd);
}

LRESULT OnCommand(HWND hWnd, WPARAM command, LPARAM block)
{
    // Copied out under the lock, so that Repaint runs once the block is unlocked.
    bool opaque = false;
    int result = kMeterCommandRefused;
    {
        const LockedState<InkMeterBlock> locked(hWnd);
        InkMeterBlock* meter = locked.Get();
        if (!meter) return kMeterCommandRefused;
        // Commands are small numbers; anything beyond an int is no command of ours.
        const int number = command <= 0x7FFFFFFF ? static_cast<int>(command) : -1;
        result = ApplyMeterCommand(meter->state, number, reinterpret_cast<const std::int32_t*>(block));
        opaque = meter->state.opaque != 0;
    }
    // Other results go back to the sender without a repaint.
    if (result == kMeterCommandDone) Repaint(hWnd, opaque);
    return result;
}

void OnEnable(HWND hWnd, bool enable)
{
    bool opaque = false;
    {
        const LockedState<InkMeterBlock> locked(hWnd);
        InkMeterBlock* meter = locked.Get();
        if (!meter) return;
        // The state keeps its own enabled flag, which the painter reads instead of asking the
        // window.
        EnableMeter(meter->state, enable);
        opaque = meter->state.opaque != 0;
    }
    Repaint(hWnd, opaque);
}

void OnClick(HWND hWnd)
{
    // Stays at this value when there is no block, and then nothing is sent.
    int command = kNoClickCommand;
    {
        const LockedState<InkMeterBlock> locked(hWnd);
        if (const InkMeterBlock* meter = locked.Get()) command = meter->state.clickCommand;
    }
    // The parent may send the meter commands back: the block is unlocked by then.
    if (command == kNoClickCommand) return;
    // Sent like a control's notification, with the window in lParam. The cast through 32 unsigned
    // bits stops a negative command from being sign-extended in a 64-bit WPARAM: -2 arrives as
    // 0xFFFFFFFE.
    Window(hWnd).Parent().Send(WM_COMMAND, static_cast<WPARAM>(static_cast<std::uint32_t>(command)),
                               reinterpret_cast<LPARAM>(hWnd));
}

void Paint(HWND hWnd, HDC target)
{
    // Locked for the whole paint, since the painter works on the block itself and not on a copy.
    const LockedState<InkMeterBlock> locked(hWnd);
    if (InkMeterBlock* meter = locked.Get()) PaintInkMeter(target, Window(hWnd).ClientRect(), *meter);
}

// True means the message is dealt with. Cases that do not set the result leave the caller's value
// in place.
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
    case WM_ENABLE:
        OnEnable(hWnd, wParam != FALSE);
        return true;
    case WM_LBUTTONDOWN:
        OnClick(hWnd);
        return true;
    default:
        return false;
    }
}

// Joins the message handler and the painter above to the shared meter window; the handle passed in
// is not used.
class CInkMeterWindow final : public CMeterWindow {
public:
    explicit CInkMeterWindow(HWND) noexcept : CMeterWindow(L"InkMeterProc", &vig::Handle, &vig::Paint) {}
};

} // namespace

LRESULT CALLBACK InkMeterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWindowBase::OwnedWindowProc<CInkMeterWindow>(hWnd, message, wParam, lParam);
}

} // namespace vig
