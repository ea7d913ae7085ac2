#pragma once
// The state of a window of the meter classes: a zero-initialised movable global memory block whose
// handle lies in the window's first extra slot (offset 0). Made on WM_CREATE, freed on WM_DESTROY,
// locked for each message that reads or changes it.

#include "win/GlobalMemoryLock.h"
#include "win/Handles.h"

#include <windows.h>

namespace vig {

// The extra window bytes of the meter classes; the first slot holds the state block.
inline constexpr int kMeterWindowExtraBytes = 40;
inline constexpr int kStateBlockSlot = 0;

// Makes the block of `TState` for `hWnd`; false when there is no memory for it.
template <typename TState>
bool CreateStateBlock(HWND hWnd) noexcept
{
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TState)));
    if (!block) return false;
    ::SetWindowLongPtrA(hWnd, kStateBlockSlot, reinterpret_cast<LONG_PTR>(block.Release()));
    return true;
}

inline HGLOBAL StateBlockOf(HWND hWnd) noexcept
{
    return reinterpret_cast<HGLOBAL>(::GetWindowLongPtrA(hWnd, kStateBlockSlot));
}

// Takes the block out of the slot and frees it.
inline void FreeStateBlock(HWND hWnd) noexcept
{
    const UniqueGlobal block(reinterpret_cast<HGLOBAL>(::SetWindowLongPtrA(hWnd, kStateBlockSlot, 0)));
}

// The window's state for one scope; Get() is null before WM_CREATE made the block or after
// WM_DESTROY freed it.
template <typename TState>
class LockedState {
public:
    explicit LockedState(HWND hWnd) noexcept : m_Lock(StateBlockOf(hWnd)) {}
    TState* Get() const noexcept { return m_Lock.As<TState>(); }

private:
    GlobalMemoryLock m_Lock;
};

} // namespace vig
