#include "api/portable/JobAttributeBlock.h"

#include "portable/RecordBlock.h"

#include <algorithm>
#include <string>

namespace vig {

namespace {

constexpr std::uint32_t kPortFileEntryType = 10;
constexpr std::uint8_t kPortFileMark = 7;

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
    const std::optional<RecordBlock> view = OpenRecordBlock(block, available);
    if (!view) return job;
    const std::span<const std::uint8_t> area = ByteArea(*view);
    const bool marked = std::find(area.begin(), area.end(), kPortFileMark) != area.end();
    bool hasPortFileEntry = false;
    ForEachRecord(*view, [&](const BlockRecord& record) {
        if (record.kind != kPortFileEntryType) return;
        hasPortFileEntry = true;
        // The last such entry names the job.
        job.jobId = record.hasValue ? DecimalOfUtf16(record.value.data(), record.value.size()) : 0;
    });
    job.printsToPortFile = marked && hasPortFileEntry;
    return job;
}

} // namespace vig
