/*
 * Copies an address into a caller's buffer, or reports the size it needs so that the caller can
 * ask again.
 */
#include "order/portable/UrlAnswer.h"

#include <cstring>

namespace vig::order {

UrlAnswer CopyUrlAnswer(std::u16string_view url, std::uint32_t& sizeBytes, void* buffer)
{
    // The longest address is far below what a 32-bit size holds.
    if (url.size() > kMaxUrlChars) return kUrlNotFound;
    const auto needed = static_cast<std::uint32_t>((url.size() + 1) * sizeof(char16_t));
    // Decided before sizeBytes is overwritten with the needed size on the next line.
    const bool fits = buffer && sizeBytes >= needed;
    sizeBytes = needed;
    if (!fits) return kUrlBufferTooSmall;
    auto* out = static_cast<unsigned char*>(buffer);
    // Copied as bytes, so the buffer needs no alignment for char16_t.
    std::memcpy(out, url.data(), url.size() * sizeof(char16_t));
    const char16_t terminator = u'\0';
    std::memcpy(out + url.size() * sizeof(char16_t), &terminator, sizeof terminator);
    return kUrlCopied;
}

} // namespace vig::order
