#pragma once
// The two rules of an address answer: how much of the URL-lookup library's text is taken, and how
// an address is handed to a caller's buffer. Byte-only, so it is tested natively.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vig::order {

// No address the system hands on is longer.
inline constexpr std::size_t kMaxUrlChars = 4096;

// The length of the lookup library's address at `url`, of which the library reports `reported`
// characters. The report is not trusted: the text ends at its first terminator within the reported
// characters, and nothing beyond them (nor beyond `maxChars`) is read. None for no text, a report of
// 0 or less, and a text that reaches `maxChars` without its end.
template <typename Char>
std::optional<std::size_t> LookupUrlLength(const Char* url, long long reported, std::size_t maxChars = kMaxUrlChars)
{
    if (!url || reported <= 0) return std::nullopt;
    const std::size_t limit =
        static_cast<unsigned long long>(reported) < maxChars ? static_cast<std::size_t>(reported) : maxChars;
    for (std::size_t i = 0; i < limit; ++i)
        if (url[i] == Char{}) return i == 0 ? std::nullopt : std::optional<std::size_t>(i);
    if (static_cast<unsigned long long>(reported) >= maxChars) return std::nullopt;
    return limit;
}

// Results of handing an address to a caller.
enum UrlAnswer : int {
    kUrlCopied = 0,
    kUrlNotFound = 1,
    kUrlBufferTooSmall = 2,
};

// `sizeBytes` is the caller's buffer size in bytes and becomes the bytes the address needs with its
// terminator. The address (UTF-16, terminated) is copied only when it fits; a buffer that is too
// small, or none, is left as it is.
UrlAnswer CopyUrlAnswer(std::u16string_view url, std::uint32_t& sizeBytes, void* buffer);

} // namespace vig::order
