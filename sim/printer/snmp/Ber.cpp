/*
 * Reads and writes single BER elements for the SNMP packet code. ReadTlv does the bounds checking
 * and returns spans into the caller's bytes, so those bytes must outlive the result. ReadWhole
 * adds the demand for one tag and no leftovers, while the Append functions build elements from
 * contents that are already complete.
 */
#include "Ber.h"

namespace vigsim::printer::snmp {
namespace {

constexpr std::uint8_t kMultiByteTag = 0x1F;
constexpr std::uint8_t kLongForm = 0x80;
constexpr std::size_t kMaxLengthBytes = 4;
constexpr std::size_t kMaxSubIdentifierBytes = 5;

} // namespace

std::optional<Tlv> ReadTlv(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& rest)
{
    // Two bytes are the least an element can have, and this keeps the later subtractions of at
    // from wrapping.
    if (bytes.size() < 2) return std::nullopt;
    Tlv tlv;
    tlv.tag = bytes[0];
    if ((tlv.tag & kMultiByteTag) == kMultiByteTag) return std::nullopt;
    std::size_t at = 2;
    std::size_t length = bytes[1];
    if (length & kLongForm) {
        const std::size_t count = length & 0x7F;
        if (count == 0 || count > kMaxLengthBytes || bytes.size() - at < count) return std::nullopt;
        length = 0;
        // Big-endian: 82 01 2C has count 2 and gives length 300.
        for (std::size_t i = 0; i < count; ++i) length = (length << 8) | bytes[at + i];
        at += count;
    }
    if (bytes.size() - at < length) return std::nullopt;
    tlv.contents = bytes.subspan(at, length);
    // Written only on success, so a failed read leaves the caller's rest alone.
    rest = bytes.subspan(at + length);
    return tlv;
}

std::optional<std::span<const std::uint8_t>> ReadWhole(std::span<const std::uint8_t> bytes, std::uint8_t tag)
{
    std::span<const std::uint8_t> rest;
    const std::optional<Tlv> tlv = ReadTlv(bytes, rest);
    if (!tlv || tlv->tag != tag || !rest.empty()) return std::nullopt;
    return tlv->contents;
}

std::optional<std::vector<std::uint32_t>> DecodeOid(std::span<const std::uint8_t> contents)
{
    std::vector<std::uint32_t> values;
    std::size_t at = 0;
    while (at < contents.size()) {
        if (contents[at] == 0x80) return std::nullopt;
        std::uint64_t value = 0;
        std::size_t used = 0;
        for (;;) {
            // Stops a sub-identifier that runs off the end or past five bytes.
            if (at == contents.size() || used == kMaxSubIdentifierBytes) return std::nullopt;
            const std::uint8_t b = contents[at++];
            ++used;
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) break;
        }
        // Five groups of 7 bits hold 35 bits, so the value can still exceed 32.
        if (value > 0xFFFFFFFF) return std::nullopt;
        values.push_back(static_cast<std::uint32_t>(value));
    }
    if (values.empty()) return std::nullopt;
    // The first sub-identifier carries the first two arcs: 40 * first + second.
    const std::uint32_t first = values.front();
    // The first arc is at most 2, so 80 and above all belong to it: 43 gives 1.3, and 119 gives
    // 2.39.
    const std::uint32_t arc = first < 40 ? 0 : (first < 80 ? 1 : 2);
    values.front() = first - 40 * arc;
    values.insert(values.begin(), arc);
    return values;
}

void AppendLength(std::vector<std::uint8_t>& out, std::size_t length)
{
    if (length < kLongForm) {
        out.push_back(static_cast<std::uint8_t>(length));
        return;
    }
    std::uint8_t digits[sizeof(std::size_t)] = {};
    std::size_t count = 0;
    // Collects the bytes lowest first; the loop below writes them back highest first, so 300
    // becomes 82 01 2C.
    for (std::size_t rest = length; rest != 0; rest >>= 8) digits[count++] = static_cast<std::uint8_t>(rest & 0xFF);
    out.push_back(static_cast<std::uint8_t>(kLongForm | count));
    while (count > 0) out.push_back(digits[--count]);
}

void AppendTlv(std::vector<std::uint8_t>& out, std::uint8_t tag, std::span<const std::uint8_t> contents)
{
    out.push_back(tag);
    AppendLength(out, contents.size());
    out.insert(out.end(), contents.begin(), contents.end());
}

} // namespace vigsim::printer::snmp
