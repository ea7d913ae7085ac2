/*
 * Expands the address template in one pass from left to right, taking the three texts in order and
 * giving up with an empty string once the result is too long.
 */
#include "order/portable/ShopAddress.h"

#include <array>

namespace vig::order {

std::wstring FormatShopAddress(std::wstring_view pattern, std::wstring_view modelId, std::wstring_view colourName,
                               std::wstring_view siteNumber)
{
    const std::array<std::wstring_view, 3> texts{modelId, colourName, siteNumber};
    std::size_t next = 0;
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        // A "%" at the very end gets a null as its follower and is copied like other characters.
        const wchar_t following = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        // Tested before "%s", so "%%s" gives a literal "%s" and uses up no text.
        if (c == L'%' && following == L'%') {
            out += L'%';
            ++i;
        } else if (c == L'%' && following == L's' && next < texts.size()) {
            out += texts[next++];
            ++i;
        } else {
            out += c;
        }
        // Checked after each step, so the result passes the limit by at most one inserted text
        // before it is dropped.
        if (out.size() > kMaxShopAddressChars) return {};
    }
    return out;
}

} // namespace vig::order
