#pragma once
// A text cut to a width: the longest beginning that fits with "..." after it.

#include <functional>
#include <string>
#include <string_view>

namespace vig {

inline constexpr std::u16string_view kEllipsis = u"...";

// Measures a text's width in the target's units.
using TextWidth = std::function<int(std::u16string_view text)>;

// `text` itself when it fits `width`; else its longest beginning (not splitting a surrogate pair)
// followed by "..." that fits, or "..." alone.
std::u16string ShortenToWidth(std::u16string_view text, int width, const TextWidth& measure);

} // namespace vig
