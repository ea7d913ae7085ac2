#include "cartridge/CChipFY06WrDlg4.h"

namespace vig {

CChipFY06WrDlg4::CChipFY06WrDlg4(HWND owner, HINSTANCE resources)
    : CChipFY06WrDlg(ChipWarningVariant::Fourth, owner, resources)
{
}

} // namespace vig
