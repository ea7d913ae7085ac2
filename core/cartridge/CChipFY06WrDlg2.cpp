#include "cartridge/CChipFY06WrDlg2.h"

namespace vig {

CChipFY06WrDlg2::CChipFY06WrDlg2(HWND owner, HINSTANCE resources)
    : CChipFY06WrDlg(ChipWarningVariant::Second, owner, resources)
{
}

} // namespace vig
