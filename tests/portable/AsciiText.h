#pragma once
// UTF-16 text shown as ASCII in test messages and comparisons ("?" for anything else).

#include <string>
#include <string_view>

namespace vigtest {

inline std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace vigtest
