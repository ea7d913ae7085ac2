#pragma once
// The base of the status window's views. Each view is a group of controls of the one dialog
// template of the status window; the view composite switches the views on and off, stacks the
// visible ones and hands each of them every new status. The virtual operations keep this order;
// views append theirs after the thirteen:
//   destructor, Initialize, Release, IsEnabled, Enable, IsShown, Show, SetDefaultFocus, GetSize,
//   MoveTo, SetViewStatus, OnDrawItem, MoveControl.

#include "win/Window.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vig {

class CPrinterStatus;
class CProgressInfo;
class TraceScope;

// The printer's model profile and model, as the views read their settings.
struct ViewNames {
    std::wstring szDatFileName;
    std::wstring szModelID;
};

class CDialogViewBase {
public:
    CDialogViewBase() = default;
    CDialogViewBase(const CDialogViewBase&) = delete;
    CDialogViewBase& operator=(const CDialogViewBase&) = delete;

    virtual ~CDialogViewBase() = default;
    // Finds the view's controls and measures its rectangle; false stops the window. The base keeps
    // the dialog and the resource instance.
    virtual bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names);
    // Frees timers, window classes and other resources; the window is closing.
    virtual void Release();
    virtual bool IsEnabled() const;
    // Enables or disables the view's controls; returns the previous flag.
    virtual bool Enable(bool enable);
    virtual bool IsShown() const;
    // Shows or hides the view's controls; returns the previous flag.
    virtual bool Show(bool show);
    // Puts the focus on the view's default control; false when it has none.
    virtual bool SetDefaultFocus();
    // The size measured at start-up.
    virtual void GetSize(int& width, int& height) const;
    // Moves every control of the view by the difference between (x, y) and its current origin.
    virtual void MoveTo(int x, int y);
    // A new status record and job snapshot (either may be null).
    virtual void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job);
    // WM_DRAWITEM for control `controlId`; true when the view drew it.
    virtual bool OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw);
    // Moves one control by (dx, dy) in the dialog's client coordinates.
    virtual void MoveControl(HWND control, int dx, int dy);

    const RECT& ViewRect() const { return m_rcView; }
    POINT Origin() const { return m_ptOrigin; }

protected:
    Window Dialog() const { return Window(m_hDialog); }
    HINSTANCE Resources() const { return m_hResources; }
    // True when the dialog has every control of `ids`; the first missing one is traced.
    bool HasControls(std::initializer_list<int> ids, TraceScope& trace) const;
    // The control's rectangle in the dialog's client coordinates; empty when it is missing.
    RECT ControlRect(HWND control) const;
    // Controls that Enable, Show and MoveTo act on (each once).
    void AddControl(HWND control);
    const std::vector<HWND>& Controls() const { return m_Controls; }
    // The view's rectangle, measured from the template; the origin starts at its top-left corner.
    void SetViewRect(const RECT& rect);

    HWND m_hDialog = nullptr;
    HINSTANCE m_hResources = nullptr;
    bool m_bEnabled = true;
    bool m_bShown = true;

private:
    RECT m_rcView{};
    POINT m_ptOrigin{};
    std::vector<HWND> m_Controls;
};

} // namespace vig
