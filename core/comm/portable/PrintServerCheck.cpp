/*
 * Finds the first "CMD:" list in a device ID and looks for "D4" inside that list alone.
 */
#include "comm/portable/PrintServerCheck.h"

namespace vig {

bool DeviceIdOffersD4(std::u16string_view deviceId) noexcept
{
    constexpr std::u16string_view kKey = u"CMD:";
    const std::size_t key = deviceId.find(kKey);
    if (key == std::u16string_view::npos) return false;
    const std::size_t start = key + kKey.size();
    // Searched from behind the key, so a ";" that closes an earlier field does not end the list.
    const std::size_t end = deviceId.find(u';', start);
    if (end == std::u16string_view::npos) return false;
    return deviceId.substr(start, end - start).find(u"D4") != std::u16string_view::npos;
}

} // namespace vig
