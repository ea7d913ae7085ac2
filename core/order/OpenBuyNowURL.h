#pragma once
// Opening the driver's ordering page in the user's web browser.

#include <windows.h>

namespace vig::order {

// Opens the driver's ordering page ("INK_OrderURL" of the current printer's driver), after the
// confirmation unless the model switches it off; levels (may be null or empty) is appended.
void OpenBuyNowURL(HWND owner, const wchar_t* levels);

} // namespace vig::order
