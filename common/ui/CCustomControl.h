#pragma once
// The base of the library's own control windows (gauges, sliders) that dialog templates place by
// class name. The window class makes one object per window as the window is created (WM_NCCREATE)
// and deletes it with the window; the object paints off-screen and copies the finished picture, so
// a control that repaints often does not flicker.

#include <windows.h>

#include <memory>

namespace vig {

class CCustomControl {
public:
    virtual ~CCustomControl() = default;
    CCustomControl(const CCustomControl&) = delete;
    CCustomControl& operator=(const CCustomControl&) = delete;

    HWND Handle() const noexcept { return m_hWnd; }

    // The object of a window of TControl's class; null for any other window.
    template <typename TControl>
    static TControl* FromHandle(HWND hWnd) noexcept
    {
        if (!hWnd || ::GetClassLongPtrW(hWnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&Procedure<TControl>))
            return nullptr;
        return static_cast<TControl*>(reinterpret_cast<CCustomControl*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)));
    }

    // The window procedure of TControl's class (CCustomControlClassOf<TControl> registers it).
    template <typename TControl>
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return Dispatch(hWnd, message, wParam, lParam,
                        [](HWND window) -> std::unique_ptr<CCustomControl> { return std::make_unique<TControl>(window); });
    }

protected:
    explicit CCustomControl(HWND hWnd) noexcept : m_hWnd(hWnd) {}

    // Per-message dispatch. The base paints (WM_PAINT, WM_PRINTCLIENT), skips erasing, which the
    // painting covers, and leaves everything else to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Draws the whole client area `client` into `dc`, an off-screen picture of the client's size.
    virtual void Paint(HDC dc, const RECT& client) = 0;

    // Paints into an off-screen picture and copies it to `target` at the client's origin.
    void PaintBuffered(HDC target);

private:
    using Maker = std::unique_ptr<CCustomControl> (*)(HWND);
    static LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Maker make) noexcept;

    HWND m_hWnd;
};

} // namespace vig
