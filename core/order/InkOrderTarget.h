#pragma once
// Who may show a printer's ink-order dialog and under which name it is known: the driver's ink-order
// pop-up program ("DepExe") is the only caller served, and the printer's target key name (its
// per-user key's own name) names the pop-up's instance mutex.

#include <string>

namespace vig::order {

// 1 when the calling process is the printer's ink-order pop-up program (its path equals "DepExe"
// of the printer's driver, ignoring case), else 0.
int IsMyTargetPrinter(const std::wstring& printerName);

// The name of the sub-key of the local printer list whose "Name" is the printer's name exactly (the
// first in enumeration order, at most 259 characters); empty when there is none.
std::wstring GetTargetPrinterKey(const std::wstring& printerName);

} // namespace vig::order
