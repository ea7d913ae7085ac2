/*
 * Finds a PE image's machine number through the header offset stored at 0x3c, checking bounds
 * before each read, so short or foreign input gives nullopt.
 */
#include "PeMachine.h"

namespace vigsim {
namespace {

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) noexcept
{
    std::uint32_t value = 0;
    // Goes from the last byte to the first; the cast keeps bytes from 0x80 up from being
    // sign-extended.
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

std::optional<std::uint16_t> PeMachine(std::string_view head) noexcept
{
    constexpr std::size_t kNewHeaderOffset = 0x3c;
    if (head.size() < kNewHeaderOffset + 4 || head.substr(0, 2) != "MZ") return std::nullopt;
    const std::uint32_t pe = LittleEndian(head, kNewHeaderOffset, 4);
    // Signature (4 bytes) and machine (2 bytes) must lie inside what was read.
    if (pe > head.size() || head.size() - pe < 6) return std::nullopt;
    // The explicit length keeps the two zero bytes, where a plain literal would end.
    if (head.substr(pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    return static_cast<std::uint16_t>(LittleEndian(head, pe + 4, 2));
}

} // namespace vigsim
