#include "cartridge/ChipWaitTarget.h"

namespace vig {

int ChipWaitTarget::RunWindow(HWND owner, bool* created)
{
    ChipCheckDialog dialog(*this, owner);
    m_pDialog = &dialog;
    const int ended = dialog.Run();
    m_pDialog = nullptr;
    if (created) *created = dialog.WindowCreated();
    return ended;
}

void ChipWaitTarget::Finish(int code)
{
    if (m_bEnding) return;
    m_bEnding = true;
    if (m_pDialog) m_pDialog->EndWith(code);
}

} // namespace vig
