#include "cartridge/CChipFY06WrDlg3.h"

namespace vig {

CChipFY06WrDlg3::CChipFY06WrDlg3(HWND owner, HINSTANCE resources)
    : CChipFY06WrDlg(ChipWarningVariant::Third, owner, resources)
{
}

} // namespace vig
