#pragma once
// The name of the mutex that keeps one ink-order pop-up per printer across processes: the library
// side of the pop-up program holds it while the ink-order dialog is open, and the reminder looks for
// it before it starts the program.

#include <string>
#include <string_view>

namespace vig::order {

// "/P " + the printer's target key name (the part of `keyName` after its last backslash) + "/M " +
// the pop-up program's file name (the part of `programPath` after its last backslash).
std::u16string InkOrderPopupMutexName(std::u16string_view keyName, std::u16string_view programPath);

} // namespace vig::order
