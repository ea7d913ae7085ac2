#pragma once
// Byte strings for the tests, written as the documentation shows them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer::test {

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace vigsim::printer::test
