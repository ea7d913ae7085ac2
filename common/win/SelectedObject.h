#pragma once
// A GDI object selected into a device context for one scope; the object selected before comes back
// on destruction. The object must outlive the scope (its owner is declared before the selection).

#include <windows.h>

namespace vig {

class SelectedObject {
public:
    SelectedObject(HDC hDc, HGDIOBJ object) noexcept : m_hDc(hDc)
    {
        if (hDc && object) {
            m_hPrevious = ::SelectObject(hDc, object);
            // SelectObject answers HGDI_ERROR for a failed selection; there is nothing to restore then.
            if (m_hPrevious == HGDI_ERROR) m_hPrevious = nullptr;
        }
    }
    ~SelectedObject()
    {
        if (m_hPrevious) ::SelectObject(m_hDc, m_hPrevious);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    bool IsSelected() const noexcept { return m_hPrevious != nullptr; }

private:
    HDC m_hDc;
    HGDIOBJ m_hPrevious = nullptr;
};

} // namespace vig
