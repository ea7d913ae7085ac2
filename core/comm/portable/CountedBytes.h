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
    explicit CountedBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end())
    {
        m_bytes.push_back(0);
    }

    std::size_t Count() const noexcept { return m_bytes.size() - 1; }
    bool Empty() const noexcept { return Count() == 0; }
    // Count() bytes followed by a zero byte; never null.
    const std::uint8_t* Data() const noexcept { return m_bytes.data(); }
    std::span<const std::uint8_t> Bytes() const noexcept { return {m_bytes.data(), Count()}; }

private:
    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(1, 0);
};

} // namespace vig
