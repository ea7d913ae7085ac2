#include "status/portable/StatusBuff.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace vig {

// Copied and zeroed as raw bytes by its users.
static_assert(std::is_trivially_copyable_v<StatusBuff> && std::is_standard_layout_v<StatusBuff>);

namespace {

// Zeroes the whole record, padding included, then sets the fields that do not start at zero.
void MakeInitialStatusBuff(StatusBuff& buffer) noexcept
{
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

using StatusBuffBytes = std::array<unsigned char, sizeof(StatusBuff)>;

} // namespace

void InitStatusBuff(StatusBuff& buffer) noexcept
{
    // Every reply starts from these bytes: one copy of them costs less than zeroing the record and
    // setting each field again. Kept as bytes, so the padding is copied as it was made.
    static const StatusBuffBytes initial = [] {
        StatusBuff made;
        MakeInitialStatusBuff(made);
        StatusBuffBytes bytes{};
        std::memcpy(bytes.data(), &made, sizeof made);
        return bytes;
    }();
    std::memcpy(&buffer, initial.data(), sizeof buffer);
}

} // namespace vig
