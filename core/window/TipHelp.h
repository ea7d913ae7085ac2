#pragma once
// Opening the help topic of a tip: the help file the driver names and the viewer it needs
// (resource/HelpViewer.h, whose calls tests replace).

#include "resource/HelpViewer.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig {

// The help file of the printer's driver: the driver data file's "VifHelpFile" (section "User Mode
// Printer Driver Information", relative to the driver's folder), else the driver's own help file;
// empty when neither is known.
std::wstring FindTipHelpFile(const std::wstring& printerName);

// Opens topic `context` of `helpFile` for `owner`: a ".chm" file in HTML help (the help window is
// returned), any other file in classic help (null returned).
HWND OpenHelpTopic(HWND owner, const std::wstring& helpFile, std::int32_t context);

} // namespace vig
