#pragma once
// The cartridge warning of warning family 1 (template kIddChipWarning2): the default warning's
// controls with texts, appearance and help file of its own.

#include "cartridge/CChipFY06WrDlg.h"

namespace vig {

class CChipFY06WrDlg2 : public CChipFY06WrDlg {
public:
    CChipFY06WrDlg2(HWND owner, HINSTANCE resources);
};

} // namespace vig
