#include "window/portable/RequestBlock.h"

#include "portable/RecordBlock.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace vig {

namespace {

constexpr std::uint32_t kJobIdRecord = 10;
constexpr std::uint32_t kOptionRecord = 11;
constexpr std::uint8_t kAskNothing = 8;

// A UTF-16LE decimal as a 32-bit wide-text-to-long conversion reads it: blanks, a sign, digits,
// saturating at the type's ends; the text ends at its size or a zero unit.
std::int32_t WideToLong(std::span<const std::uint8_t> text)
{
    const std::size_t units = text.size() / 2;
    const auto unit = [&](std::size_t i) { return static_cast<char16_t>(text[2 * i] | text[2 * i + 1] << 8); };
    std::size_t i = 0;
    while (i < units && (unit(i) == u' ' || (unit(i) >= u'\t' && unit(i) <= u'\r'))) ++i;
    bool negative = false;
    if (i < units && (unit(i) == u'-' || unit(i) == u'+')) negative = unit(i++) == u'-';
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    for (; i < units && unit(i) >= u'0' && unit(i) <= u'9'; ++i) value = std::min(value * 10 + (unit(i) - u'0'), limit);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The value of a record, unless it is one of the two saturated ends (those are ignored).
std::optional<std::uint32_t> RecordNumber(const BlockRecord& record)
{
    if (!record.hasValue) return std::nullopt;
    const std::int32_t value = WideToLong(record.value);
    if (value == std::numeric_limits<std::int32_t>::max() || value == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

WindowRequest ReadRequestBlock(const std::uint8_t* block, std::size_t available)
{
    WindowRequest request;
    const std::optional<RecordBlock> view = OpenRecordBlock(block, available);
    if (!view) return request;
    ForEachRecord(*view, [&](const BlockRecord& record) {
        const std::optional<std::uint32_t> number = RecordNumber(record);
        if (!number) return;
        if (record.kind == kJobIdRecord) request.jobId = *number;
        if (record.kind == kOptionRecord) request.option = *number;
    });
    if (request.jobId != 0) {
        request.kind = WindowRequestKind::AddJob;
        return request;
    }
    const std::span<const std::uint8_t> area = ByteArea(*view);
    const bool askNothing = std::find(area.begin(), area.end(), kAskNothing) != area.end();
    request.kind = askNothing ? WindowRequestKind::Nothing : WindowRequestKind::Detail;
    return request;
}

} // namespace vig
