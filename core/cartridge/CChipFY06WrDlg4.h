#pragma once
// The cartridge warning of warning family 3 (template kIddChipWarning4), the fullest of the family:
// text 6 and the how-to-buy button, and every text block takes all four attributes.

#include "cartridge/CChipFY06WrDlg.h"

namespace vig {

class CChipFY06WrDlg4 : public CChipFY06WrDlg {
public:
    CChipFY06WrDlg4(HWND owner, HINSTANCE resources);
};

} // namespace vig
