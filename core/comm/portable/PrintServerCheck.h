#pragma once
// Whether a network printer's IEEE 1284 device ID offers the "D4" command set: the text after the
// first "CMD:" up to the next ";" contains "D4". As with the model text after "MDL:", a "CMD:"
// with no ";" after it has an empty list.

#include <string_view>

namespace vig {

bool DeviceIdOffersD4(std::u16string_view deviceId) noexcept;

} // namespace vig
