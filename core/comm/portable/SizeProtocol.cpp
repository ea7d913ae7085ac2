/*
 * Holds the size and length rules that SizeProtocol applies around its second call.
 */
#include "comm/portable/SizeProtocol.h"

namespace vig {

bool SizeBelievable(std::uint32_t asked, std::uint32_t cap) noexcept { return asked <= cap; }

std::uint32_t BelievedLength(std::uint32_t asked, std::uint32_t reported) noexcept
{
    // With 100 asked and 101 reported, the size of the whole buffer, the answer has 100 bytes.
    return reported < asked ? reported : asked;
}

std::string_view TextOfAnswer(std::span<const std::uint8_t> answer) noexcept
{
    std::size_t length = 0;
    while (length < answer.size() && answer[length] != 0) ++length;
    return {reinterpret_cast<const char*>(answer.data()), length};
}

} // namespace vig
