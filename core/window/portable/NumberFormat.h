#pragma once
// Fills the number inserts of a format text from the resource module. Such a text comes from a file
// outside this library, so it is never handed to printf: only "%d" (and "%u", "%ld", "%lu", each also
// with a zero-padded width of one digit, "%02d") take the next number and "%%" writes one "%"; every
// other character is copied as it stands, and an insert without a number left writes nothing.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vig {

std::u16string FormatNumbers(std::u16string_view format, std::initializer_list<std::int64_t> numbers);

} // namespace vig
