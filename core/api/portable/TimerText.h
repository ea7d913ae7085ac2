#pragma once
// The monitoring interval as the driver's settings write it: "10", or "5,10" (the first number counts).

#include <string_view>

namespace vig {

// The decimal number before the first ",": leading blanks and a sign are read as the usual
// text-to-integer conversion reads them; 0 when the text does not start with a number.
int TimerSeconds(std::wstring_view text);

} // namespace vig
