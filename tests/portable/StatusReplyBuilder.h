#pragma once
// Binary status replies for tests, built field by field: the native parser tests and the Windows
// status tests build their replies with this one builder. Byte-only, header-only.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vigtest {

// Binary reply: header, 16-bit little-endian length of the field area, fields. The declared
// length is the real one unless set.
class BinaryReply {
public:
    using Bytes = std::vector<std::uint8_t>;

    BinaryReply& Field(std::uint8_t code, const Bytes& data)
    {
        m_area.push_back(code);
        m_area.push_back(static_cast<std::uint8_t>(data.size()));
        m_area.insert(m_area.end(), data.begin(), data.end());
        return *this;
    }
    BinaryReply& State(std::uint8_t state) { return Field(0x01, {state}); }
    BinaryReply& Error(std::uint8_t error) { return Field(0x02, {error}); }
    BinaryReply& Warnings(const Bytes& codes) { return Field(0x04, codes); }
    // Ink field: entry size byte, then the entries as given.
    BinaryReply& Inks(std::uint8_t entrySize, const std::vector<Bytes>& entries)
    {
        Bytes data{entrySize};
        for (const Bytes& entry : entries) data.insert(data.end(), entry.begin(), entry.end());
        return Field(0x0F, data);
    }
    // Bytes that are not a well-formed field, appended to the field area.
    BinaryReply& Raw(const Bytes& bytes)
    {
        m_area.insert(m_area.end(), bytes.begin(), bytes.end());
        return *this;
    }
    BinaryReply& DeclaredLength(std::size_t length)
    {
        m_declared = length;
        m_hasDeclared = true;
        return *this;
    }

    Bytes Build() const
    {
        constexpr std::string_view kHeader = "@BDC ST2\r\n";
        const std::size_t length = m_hasDeclared ? m_declared : m_area.size();
        Bytes reply(kHeader.begin(), kHeader.end());
        reply.push_back(static_cast<std::uint8_t>(length & 0xFF));
        reply.push_back(static_cast<std::uint8_t>(length >> 8));
        reply.insert(reply.end(), m_area.begin(), m_area.end());
        return reply;
    }

private:
    Bytes m_area;
    std::size_t m_declared = 0;
    bool m_hasDeclared = false;
};

// The usual reply: a state, an error (none when negative), warnings (none when empty) and 3-byte
// ink entries (cartridge code, colour code, level; no ink field when empty).
inline std::vector<std::uint8_t> StatusReply(int state, int error, const std::vector<std::uint8_t>& warnings,
                                             const std::vector<std::vector<std::uint8_t>>& inks)
{
    BinaryReply reply;
    reply.State(static_cast<std::uint8_t>(state));
    if (error >= 0) reply.Error(static_cast<std::uint8_t>(error));
    if (!warnings.empty()) reply.Warnings(warnings);
    if (!inks.empty()) reply.Inks(3, inks);
    return reply.Build();
}

} // namespace vigtest
