#pragma once
// The window class of a custom control, registered once in the module that holds the control's
// code, so that dialog templates of that module and windows created with its instance find it.
// Kept in a static object: its destruction, when the module unloads, unregisters the class.
//
//   CCustomControlClassOf<CInkMeter> g_inkMeterClass(L"VigInkMeter");
//   ... g_inkMeterClass.Register() before the first window of the class is made.

#include "ui/CCustomControl.h"

#include <windows.h>

#include <mutex>

namespace vig {

class CCustomControlClass {
public:
    // `name` must outlive the object (a literal). `style`: class style (CS_*).
    CCustomControlClass(const wchar_t* name, WNDPROC procedure, UINT style) noexcept;
    ~CCustomControlClass();
    CCustomControlClass(const CCustomControlClass&) = delete;
    CCustomControlClass& operator=(const CCustomControlClass&) = delete;

    // Registers the class on the first call; later calls answer the same atom. 0 when registration
    // failed (a later call tries again).
    ATOM Register() noexcept;
    const wchar_t* Name() const noexcept { return m_pName; }
    // The module the class is registered in: the one holding this code.
    HINSTANCE Instance() const noexcept;

private:
    const wchar_t* m_pName;
    WNDPROC m_Procedure;
    UINT m_nStyle;
    std::mutex m_Lock;
    ATOM m_Atom = 0;
};

// The class of TControl's windows: arrow cursor, no background brush (the control paints it all).
template <typename TControl>
class CCustomControlClassOf : public CCustomControlClass {
public:
    explicit CCustomControlClassOf(const wchar_t* name, UINT style = CS_HREDRAW | CS_VREDRAW) noexcept
        : CCustomControlClass(name, &CCustomControl::Procedure<TControl>, style)
    {
    }
};

} // namespace vig
