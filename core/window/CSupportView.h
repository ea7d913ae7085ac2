#pragma once
// The support button's row of the status window. The button is shown only when an .HTM handler is
// registered and enabled only when a support target exists; it has no status reaction.

#include "portable/ids/ControlIds.h"
#include "window/CDialogViewBase.h"

#include <windows.h>

namespace vig {

class CSupportView : public CDialogViewBase {
public:
    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    bool Enable(bool enable) override;
    bool Show(bool show) override;

    void SetFlags(bool htmHandler, bool supportTarget);

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void Apply() const;

    bool m_bHtmHandler = false;
    bool m_bSupportTarget = false;
};

} // namespace vig
