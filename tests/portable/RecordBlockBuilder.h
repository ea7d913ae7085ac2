#pragma once
// Builds the record blocks that the printing side and the status windows hand over (a job's
// attributes, a request to a status window), for the tests: a 24-byte header, the record table
// right after it, then the records' UTF-16 texts and the extra bytes of the byte area.

#include <cstdint>
#include <string>
#include <vector>

namespace vigtest {

using BlockBytes = std::vector<std::uint8_t>;

inline void PutLe32(BlockBytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutUtf16(BlockBytes& b, std::size_t at, const std::u16string& text)
{
    if (b.size() < at + 2 * text.size()) b.resize(at + 2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        b[at + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        b[at + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

struct BlockEntry {
    std::uint32_t kind;
    std::u16string text; // empty: value offset 0
};

// The texts are zero-terminated; `area` follows them in the byte area.
inline BlockBytes RecordBlockBytes(const std::vector<BlockEntry>& entries, const BlockBytes& area)
{
    BlockBytes b(24, 0);
    const std::uint32_t tableSize = static_cast<std::uint32_t>(16 * entries.size());
    const std::size_t data = 24 + tableSize;
    BlockBytes texts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 24 + 16 * i;
        PutLe32(b, at + 8, entries[i].kind);
        PutLe32(b, at + 12, 0xDEADBEEF);
        if (!entries[i].text.empty()) {
            const std::u16string text = entries[i].text + u'\0';
            PutLe32(b, at, static_cast<std::uint32_t>(data + texts.size()));
            PutLe32(b, at + 4, static_cast<std::uint32_t>(2 * text.size()));
            PutUtf16(texts, texts.size(), text);
        }
    }
    b.resize(24 + tableSize);
    b.insert(b.end(), texts.begin(), texts.end());
    b.insert(b.end(), area.begin(), area.end());
    PutLe32(b, 0, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 4, 24);
    PutLe32(b, 8, tableSize);
    PutLe32(b, 16, static_cast<std::uint32_t>(entries.size()));
    PutLe32(b, 20, static_cast<std::uint32_t>(texts.size() + area.size()));
    return b;
}

} // namespace vigtest
