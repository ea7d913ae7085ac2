#pragma once
// Prints the package picture on the printer as one page of a real print job through the spooler:
// the picture keeps the size it has on screen and is centred in an area 80 mm wide and 100 mm high
// at the printable page's top-left corner.

#include "trace/TraceScope.h"
#include "win/Window.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vig::order {

// The printer's settings: the user's defaults (level 9), else the printer's defaults (level 8),
// else those of its level-2 information; empty when it has none or cannot be opened.
std::vector<unsigned char> ReadPrinterSettings(const std::wstring& printerName);

// Prints `bitmap` (a bitmap resource's bytes) on `printerName` under the document name
// `documentName` (at most 128 characters); `pictureControl` gives the screen's resolution.
// Failures are traced only.
void PrintPackagePicture(TraceScope& trace, const std::wstring& printerName, const std::wstring& documentName,
                         const Window& pictureControl, const std::vector<unsigned char>& bitmap);

} // namespace vig::order
