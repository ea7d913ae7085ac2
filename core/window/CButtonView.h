#pragma once
// The status window's button row: the main button (IDOK), the sub button, the ink-order button and
// the launcher button. The main and sub button carry the captions of their button types (resource
// string ids). Modes 1 and 2 show them (pop-up and detail layouts), modes 3 and 4 hide them.

#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "window/CDialogViewBase.h"
#include "window/CIconButton.h"

#include <windows.h>

namespace vig {

class CButtonView : public CDialogViewBase {
public:
    static constexpr int kMainId = IDOK;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    bool Enable(bool enable) override;
    bool Show(bool show) override;
    // Mode 1: the sub button; mode 2: the main button; each only when shown.
    bool SetDefaultFocus() override;
    bool OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw) override;

    void SetMode(int mode);
    int Mode() const { return m_iMode; }
    // The button types (caption string ids; 0: no button).
    void SetButtons(int mainButton, int subButton);
    void SetInkOrderOffered(bool offered);

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void Apply();
    // Shows and enables `button` with the caption of `type` when the type is set and its text loads.
    void ApplyButton(int id, int type);

    CIconButton m_InkOrder;
    int m_iMode = 1;
    int m_iMain = kButtonClose;
    int m_iSub = 0;
    bool m_bInkOrderOffered = false;
};

} // namespace vig
