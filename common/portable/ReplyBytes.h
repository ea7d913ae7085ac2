#pragma once
// A read-only view of bytes received from a printer. Every read names its position and is refused
// outside the view, so a parser cannot read past the reply however the reply lies about itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace vig {

class ReplyBytes {
public:
    constexpr ReplyBytes() noexcept = default;
    constexpr ReplyBytes(const unsigned char* data, std::size_t size) noexcept
        : m_pData(data), m_nSize(data ? size : 0)
    {
    }

    constexpr std::size_t Size() const noexcept { return m_nSize; }

    // True when `count` bytes from `pos` lie inside the view (no overflow for any arguments).
    constexpr bool Has(std::size_t pos, std::size_t count) const noexcept
    {
        return pos <= m_nSize && count <= m_nSize - pos;
    }

    bool At(std::size_t pos, std::uint8_t& out) const noexcept
    {
        if (pos >= m_nSize) return false;
        out = m_pData[pos];
        return true;
    }

    // True when `text` stands at `pos` in full.
    bool MatchAt(std::size_t pos, std::string_view text) const noexcept
    {
        // Every reply's header passes here: one comparison of the whole text, not one per byte.
        if (!Has(pos, text.size())) return false;
        return text.empty() || std::memcmp(m_pData + pos, text.data(), text.size()) == 0;
    }

    // All of the view's bytes, for a reader that checks a whole block against Size() once and then
    // reads each byte of the block without checking it again.
    std::span<const std::uint8_t> Bytes() const noexcept { return {m_pData, m_nSize}; }

    // The bytes [pos, pos + count); empty when they do not all lie inside the view.
    ReplyBytes Sub(std::size_t pos, std::size_t count) const noexcept
    {
        if (count == 0 || !Has(pos, count)) return {};
        return {m_pData + pos, count};
    }

private:
    const unsigned char* m_pData = nullptr;
    std::size_t m_nSize = 0;
};

} // namespace vig
