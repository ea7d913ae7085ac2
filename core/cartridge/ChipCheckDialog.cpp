#include "cartridge/ChipCheckDialog.h"

#include "base/WindowMessages.h"
#include "resource/ResourceModule.h"

namespace vig {

ChipCheckDialog::ChipCheckDialog(ChipCheckTarget& target, HWND owner)
    : CModelessDialog(kIddChipCheck, owner, CurrentResourceModule()), m_Target(target)
{
}

void ChipCheckDialog::OnCreate()
{
    m_bCreated = true;
    m_Target.OnInitDialog(Handle());
}

LRESULT ChipCheckDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RESULT_BDSTATUS:
    case WM_RESULT_BDSTCHANNEL:
    case WM_BDSENDREV:
        m_Target.OnNotify(message, wParam, lParam);
        return TRUE;
    default:
        return CModelessDialog::WindowProc(message, wParam, lParam);
    }
}

} // namespace vig
