#pragma once
// A byte string as the command channel keeps it: the bytes and their count, then one zero byte
// more, so that a reader who takes the bytes for text stops inside the buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vig {

class CountedBytes {
public:
    CountedBytes() = default;
    explicit CountedBytes(std::span<const std::uint8_t> bytes) : m_Bytes(bytes.begin(), bytes.end())
    {
        m_Bytes.push_back(0);
    }

    std::size_t Count() const noexcept { return m_Bytes.size() - 1; }
    bool Empty() const noexcept { return Count() == 0; }
    // Count() bytes followed by a zero byte; never null.
    const std::uint8_t* Data() const noexcept { return m_Bytes.data(); }
    std::span<const std::uint8_t> Bytes() const noexcept { return {m_Bytes.data(), Count()}; }

private:
    std::vector<std::uint8_t> m_Bytes = std::vector<std::uint8_t>(1, 0);
};

} // namespace vig
