#pragma once
// Showing the ink-order dialog for the ordering export: the driver's resource module as the source
// of the dialog's template, texts and pictures (and the current string source while it runs), the
// gauges' window classes registered in it, and the printer's bitmap module for the picture.

#include "order/InkOrderExpInfo.h"

#include <windows.h>

#include <string>

namespace vig {

class CInkOrderDlgCall {
public:
    // The dialog's result; 2 when the file name is missing or the module does not load.
    static int DoModal(const std::wstring& resourcePath, const order::InkOrderExpInfo& params);
};

// The dialog with the loaded module: its result; 2 when either argument is missing or the order
// information cannot be built.
int ExpInkOrderDoModal(HINSTANCE resources, const order::InkOrderExpInfo* params);

} // namespace vig
