#include "api/portable/JobAttributeBlock.h"

#include <algorithm>
#include <string>

namespace vig {

namespace {

constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kPortFileEntryType = 10;
constexpr std::uint8_t kPortFileMark = 7;

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// [offset, offset + size) inside [0, limit), without overflow.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t limit)
{
    return offset <= limit && size <= limit - offset;
}

// The decimal number at the start of a UTF-16LE text (blanks, an optional sign, digits), as the
// usual wide-text-to-integer conversion reads it; stops at the first other character or a zero.
std::uint32_t DecimalOfUtf16(const std::uint8_t* data, std::size_t size)
{
    std::size_t i = 0;
    auto unit = [&](std::size_t at) -> char16_t {
        return static_cast<char16_t>(data[at] | data[at + 1] << 8);
    };
    const std::size_t units = size / 2;
    while (i < units && (unit(2 * i) == u' ' || (unit(2 * i) >= u'\t' && unit(2 * i) <= u'\r'))) ++i;
    bool negative = false;
    if (i < units && (unit(2 * i) == u'-' || unit(2 * i) == u'+')) negative = unit(2 * i++) == u'-';
    std::uint64_t value = 0;
    for (; i < units && unit(2 * i) >= u'0' && unit(2 * i) <= u'9'; ++i)
        value = std::min<std::uint64_t>(value * 10 + (unit(2 * i) - u'0'), 0xFFFFFFFFull);
    const auto number = static_cast<std::uint32_t>(value);
    return negative ? 0u - number : number;
}

} // namespace

PortFileJob ReadJobAttributeBlock(const std::uint8_t* block, std::size_t available)
{
    PortFileJob job;
    if (block == nullptr || available < 4) return job;
    const std::uint32_t totalSize = Le32(block);
    if (totalSize == 0 || totalSize < kHeaderSize || totalSize > available) return job;
    const std::uint64_t tableOffset = Le32(block + 4);
    const std::uint64_t tableSize = Le32(block + 8);
    const std::uint32_t entryCount = Le32(block + 16);
    const std::uint64_t dataSize = Le32(block + 20);

    bool marked = false;
    const std::uint64_t dataOffset = tableOffset + tableSize;
    if (Inside(dataOffset, dataSize, totalSize))
        marked = std::find(block + dataOffset, block + dataOffset + dataSize, kPortFileMark) != block + dataOffset + dataSize;

    bool hasPortFileEntry = false;
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        const std::uint64_t at = tableOffset + i * kEntrySize;
        if (!Inside(at, kEntrySize, totalSize)) break;
        const std::uint8_t* entry = block + at;
        if (Le32(entry + 8) != kPortFileEntryType) continue;
        hasPortFileEntry = true;
        // The last such entry names the job; its data counts only when the entry lies in the table.
        job.jobId = 0;
        const std::uint32_t entryData = Le32(entry);
        const std::uint32_t entryDataSize = Le32(entry + 4);
        if (Inside(at - tableOffset, kEntrySize, tableSize) && entryData != 0 &&
            Inside(entryData, entryDataSize, totalSize))
            job.jobId = DecimalOfUtf16(block + entryData, entryDataSize);
    }
    job.printsToPortFile = marked && hasPortFileEntry;
    return job;
}

} // namespace vig
