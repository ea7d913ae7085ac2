#pragma once
// A message box that closes itself: nobody has to be there to answer the launcher stand-in.

#include <string>

namespace vigsim {

void ShowTimedMessageBox(const std::wstring& text, const std::wstring& caption, unsigned seconds);

} // namespace vigsim
