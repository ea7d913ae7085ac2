/*
 * Parses with a local position and writes the caller's variables only after the last check, so a
 * refused element changes nothing.
 */
#include "comm/portable/BerElement.h"

namespace vig {
namespace {

constexpr std::uint8_t kTagNumberMask = 0x1F;
constexpr std::uint8_t kLongForm = 0x80;
constexpr std::size_t kMaxLengthBytes = 2;

} // namespace

bool ReadBerElement(std::span<const std::uint8_t> source, std::size_t& pos, BerElement& element)
{
    std::size_t at = pos;
    // The first test keeps the unsigned subtraction from wrapping when the position lies past the
    // end.
    if (at >= source.size() || source.size() - at < 2) return false;
    const std::uint8_t tag = source[at++];
    if ((tag & kTagNumberMask) == kTagNumberMask) return false;

    const std::uint8_t first = source[at++];
    std::size_t length = first;
    if (first & kLongForm) {
        const std::size_t lengthBytes = first & 0x7F;
        if (lengthBytes == 0 || lengthBytes > kMaxLengthBytes) return false;
        if (source.size() - at < lengthBytes) return false;
        length = 0;
        // Length bytes come high byte first: 82 01 2C gives 1, then 1 * 256 + 44 = 300.
        for (std::size_t i = 0; i < lengthBytes; ++i) length = length << 8 | source[at++];
    }
    if (source.size() - at < length) return false;

    element.tag = tag;
    element.content = source.subspan(at, length);
    pos = at + length;
    return true;
}

} // namespace vig
