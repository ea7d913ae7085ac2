#pragma once
// Colours in test messages: "RGB(255, 0, 80)", or "no pixel" for CLR_INVALID.

#include <windows.h>

#include <string>

namespace vigtest {

std::string ColourText(COLORREF colour);

} // namespace vigtest
