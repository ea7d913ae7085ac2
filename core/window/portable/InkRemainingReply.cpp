/*
 * Reads the two counts from the reply by testing fixed byte offsets in order: header, tag, length,
 * status words, digits, terminator. The first test that fails ends the reading, with -1 for a
 * short or unterminated reply and 0 for one that gives no counts. The counts are stored only after
 * the terminator is found, so a caller gets both or neither.
 */
#include "window/portable/InkRemainingReply.h"

#include <cstring>
#include <optional>

namespace vig {

namespace {

constexpr char kHeader[] = "@BDC PS\r\n";
constexpr std::size_t kHeaderSize = sizeof kHeader - 1; // 9
constexpr std::size_t kTagAt = kHeaderSize;             // "IR:" at 9 to 11
constexpr std::size_t kFirstAt = 12;
constexpr std::size_t kSecondAt = 16;
constexpr std::size_t kEndAt = 20;

bool Matches(std::span<const std::uint8_t> reply, std::size_t at, const char* text)
{
    const std::size_t length = std::strlen(text);
    return at + length <= reply.size() && std::memcmp(reply.data() + at, text, length) == 0;
}

std::optional<int> HexDigit(std::uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// Four hex digits, the first pair the high byte.
std::optional<int> Hex16(std::span<const std::uint8_t> reply, std::size_t at)
{
    // Reads four bytes without a size check, so the caller must have made sure that at + 4 lies
    // within the reply.
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> digit = HexDigit(reply[at + i]);
        if (!digit) return std::nullopt;
        // "01F4" builds up as 0, 1, 31, 500.
        value = value * 16 + *digit;
    }
    return value;
}

} // namespace

InkRemaining ReadInkRemainingReply(std::span<const std::uint8_t> reply) noexcept
{
    InkRemaining read;
    if (reply.size() <= 11 || !Matches(reply, 0, kHeader)) return read;
    if (!Matches(reply, kTagAt, "IR:")) {
        read.result = 0;
        return read;
    }
    if (reply.size() < kEndAt) return read;
    for (const char* absent : {"NAVL", "BUSY"}) {
        // One such word in either field makes both counts unavailable.
        if (Matches(reply, kFirstAt, absent) || Matches(reply, kSecondAt, absent)) {
            read.result = 0;
            return read;
        }
    }
    const std::optional<int> first = Hex16(reply, kFirstAt);
    const std::optional<int> second = Hex16(reply, kSecondAt);
    // Digits that are no hex number count as not available rather than as some number.
    if (!first || !second) {
        read.result = 0;
        return read;
    }
    // Good digits without the closing ';' still leave the result at -1.
    if (reply.size() <= kEndAt || reply[kEndAt] != ';') return read;
    read.result = 1;
    read.first = *first;
    read.second = *second;
    return read;
}

} // namespace vig
