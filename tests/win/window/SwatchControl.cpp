// A custom control built on the library's base, in a library of its own like the real controls.
#include "SwatchControl.h"

#include "ui/CCustomControlClass.h"
#include "win/Handles.h"

#include <atomic>
#include <stdexcept>

namespace {

// Raised and lowered by the control's constructor and destructor, so it shows whether closing a
// window also deleted its object.
std::atomic<int> g_live{0};

class CSwatch : public vig::CCustomControl {
public:
    explicit CSwatch(HWND hWnd) : CCustomControl(hWnd) { ++g_live; }
    ~CSwatch() override { --g_live; }

    int m_paints = 0;
    DWORD m_lastDcType = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Thrown before the base class sees the message, so catching it is left to the code that
        // called this override.
        if (message == swatch::kThrowMessage) throw std::runtime_error("swatch handler failed");
        return CCustomControl::WindowProc(message, wParam, lParam);
    }

    void Paint(HDC dc, const RECT& client) override
    {
        ++m_paints;
        // Tells a memory device context from a window's own, which is how a test sees that
        // painting is off-screen.
        m_lastDcType = ::GetObjectType(dc);
        RECT left = client;
        // A width of 120 gives 0 to 60 and 60 to 120. FillRect leaves out the right edge, so
        // column 60 belongs to the right half alone; an odd width gives the right half the extra
        // column.
        left.right = client.right / 2;
        RECT right = client;
        right.left = left.right;
        const vig::UniqueBrush red(::CreateSolidBrush(swatch::kLeft));
        const vig::UniqueBrush blue(::CreateSolidBrush(swatch::kRight));
        ::FillRect(dc, &left, red.Get());
        ::FillRect(dc, &right, blue.Get());
    }
};

vig::CCustomControlClassOf<CSwatch> g_swatchClass(swatch::kClassName);

} // namespace

extern "C" __declspec(dllexport) ATOM SwatchRegister() { return g_swatchClass.Register(); }

extern "C" __declspec(dllexport) int SwatchLiveCount() { return g_live.load(); }

extern "C" __declspec(dllexport) int SwatchPaintCount(HWND hWnd)
{
    const CSwatch* control = vig::CCustomControl::FromHandle<CSwatch>(hWnd);
    // 0 means a swatch that has not painted yet, which is why a window without one needs a
    // different answer.
    return control ? control->m_paints : -1;
}

extern "C" __declspec(dllexport) DWORD SwatchLastPaintDcType(HWND hWnd)
{
    const CSwatch* control = vig::CCustomControl::FromHandle<CSwatch>(hWnd);
    return control ? control->m_lastDcType : 0;
}
