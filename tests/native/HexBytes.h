/*
 * Turns hexadecimal text into bytes and strings byte runs together, so that a test can write a
 * message in readable pieces. Hex parses one piece, and Join appends the pieces in the order
 * given.
 */
#pragma once
// Hand-written byte strings for the command and SNMP tests: "30 32 02 01 00" and the like.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vigtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(std::string_view text)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    Bytes out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // Spaces may stand between pairs but not inside one, so "3 0" and a single last digit both
        // throw.
        if (i + 1 >= text.size() || digit(text[i]) < 0 || digit(text[i + 1]) < 0)
            throw std::invalid_argument("bad hex text");
        // "3A" becomes 3 << 4 | 10 = 58.
        out.push_back(static_cast<std::uint8_t>(digit(text[i]) << 4 | digit(text[i + 1])));
        i += 2;
    }
    return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace vigtest
