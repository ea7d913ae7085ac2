#pragma once
// An off-screen picture for flicker-free painting: a memory device context compatible with the
// target and a bitmap of the given size selected into it. Draw into Get(), then CopyTo the target.

#include "win/Handles.h"
#include "win/SelectedObject.h"

#include <windows.h>

#include <optional>

namespace vig {

class MemoryDc {
public:
    // Empty (IsValid false) when the context or the bitmap cannot be made, or the size is not positive.
    MemoryDc(HDC target, int width, int height) noexcept;
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    bool IsValid() const noexcept { return m_Selection.has_value() && m_Selection->IsSelected(); }
    HDC Get() const noexcept { return m_hDc.Get(); }
    int Width() const noexcept { return m_iWidth; }
    int Height() const noexcept { return m_iHeight; }

    // Copies the whole picture to (x, y) of `target`.
    bool CopyTo(HDC target, int x = 0, int y = 0) const noexcept;

private:
    // Destroyed in reverse order: the bitmap leaves the context before either is deleted.
    UniqueDc m_hDc;
    UniqueBitmap m_hBitmap;
    std::optional<SelectedObject> m_Selection;
    int m_iWidth = 0;
    int m_iHeight = 0;
};

} // namespace vig
