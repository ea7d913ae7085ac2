#pragma once
// The cartridge warning of warning family 2 (template kIddChipWarning3). It has text 6; texts 3-6
// take only a colour and a weight.

#include "cartridge/CChipFY06WrDlg.h"

namespace vig {

class CChipFY06WrDlg3 : public CChipFY06WrDlg {
public:
    CChipFY06WrDlg3(HWND owner, HINSTANCE resources);
};

} // namespace vig
