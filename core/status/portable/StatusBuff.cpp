/*
 * Sets a status record to the values a parse starts from, using 0xFF fillers where zero could be
 * mistaken for a reported value.
 */
#include "status/portable/StatusBuff.h"

#include <cstring>
#include <type_traits>

namespace vig {

// Copied and zeroed as raw bytes by its users.
static_assert(std::is_trivially_copyable_v<StatusBuff> && std::is_standard_layout_v<StatusBuff>);

void InitStatusBuff(StatusBuff& buffer) noexcept
{
    // Has to come first, because it would wipe the non-zero defaults set below.
    std::memset(&buffer, 0, sizeof buffer);
    buffer.byPrinterState = kStateAbsent;
    buffer.byErrorCode = kStateAbsent;
    buffer.wReserved = 0xFFFF;
    buffer.byRcValue = 0xFF;
    buffer.dwReserved2 = 2;
    buffer.dwField24Bits = 0xFFFFFFFFu;
    buffer.dwField0EBits = 0xFFFFFFFFu;
    buffer.byField1F.fill(0xFF);
    buffer.byInkExtra.fill(0xFF);
    buffer.bySecondInk.fill(0xFF);
}

} // namespace vig
