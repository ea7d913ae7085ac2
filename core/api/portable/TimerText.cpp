/*
 * Reads the interval's first number by hand, so overlong digits saturate instead of overflowing; "
 * -5,10" gives -5.
 */
#include "api/portable/TimerText.h"

#include <algorithm>
#include <climits>

namespace vig {

int TimerSeconds(std::wstring_view text)
{
    text = text.substr(0, text.find(L','));
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long value = 0;
    // Capping at INT_MAX after each digit keeps the next multiplication in range and lets the
    // negated value fit an int.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - L'0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

} // namespace vig
