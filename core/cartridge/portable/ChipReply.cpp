#include "cartridge/portable/ChipReply.h"

#include "portable/ReplyBytes.h"
#include "portable/TracePrint.h"

#include <optional>
#include <string_view>

namespace vig {
namespace {

constexpr std::string_view kHeader = "@BDC PS\r\n";
// The header fills bytes 0 to 8, the tag 9 to 11, the version digits 12 and 13 and the ";" 14.
constexpr std::size_t kTagAt = 9;
constexpr std::size_t kVersionAt = 12;
constexpr std::size_t kVersionEndAt = 14;
constexpr std::size_t kFirstItemAt = 15;

bool IsEndMarker(std::uint8_t byte) { return byte == 0xFF || byte == 0x0C; }

std::optional<unsigned> HexDigit(std::uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// `digits` hex digits at `pos`, first digit most significant.
std::optional<unsigned> HexAt(const ReplyBytes& bytes, std::size_t pos, std::size_t digits)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        std::uint8_t c = 0;
        if (!bytes.At(pos + i, c)) return std::nullopt;
        const std::optional<unsigned> digit = HexDigit(c);
        if (!digit) return std::nullopt;
        // "0123" builds up as 0, 1, 0x12, 0x123, which is 291.
        value = value << 4 | *digit;
    }
    return value;
}

enum class Tag { None, Year, Month, Chip1, Chip2, Ink1, Ink2, Logo };

struct TagName {
    std::string_view text;
    Tag tag;
};

// Each text is four bytes with its colon; ChipItems::From counts on that when it skips a tag.
constexpr TagName kTags[] = {
    {"PDY:", Tag::Year}, {"PDM:", Tag::Month}, {"IC1:", Tag::Chip1}, {"IC2:", Tag::Chip2},
    {"IK1:", Tag::Ink1}, {"IK2:", Tag::Ink2},  {"LOG:", Tag::Logo},
};

Tag TagAt(const ReplyBytes& bytes, std::size_t pos)
{
    for (const TagName& name : kTags)
        if (bytes.MatchAt(pos, name.text)) return name.tag;
    return Tag::None;
}

class ChipItems {
public:
    ChipItems(const ReplyBytes& bytes, ChipEntry& entry) : m_Bytes(bytes), m_Entry(entry) {}

    // Reads items from `pos` until the end marker: true when it is reached.
    bool From(std::size_t pos)
    {
        for (;;) {
            std::uint8_t c = 0;
            if (!m_Bytes.At(pos, c)) return false;
            if (IsEndMarker(c)) return true;
            const Tag tag = TagAt(m_Bytes, pos);
            if (tag == Tag::None) {
                // An item this reader does not know is stepped over a byte at a time.
                ++pos;
                continue;
            }
            const std::optional<std::size_t> next = Item(tag, pos + 4);
            if (!next) return false;
            pos = *next;
        }
    }

private:
    // The value at `pos` and its ";": the position after them, or nothing when malformed.
    std::optional<std::size_t> Item(Tag tag, std::size_t pos)
    {
        if (tag == Tag::Logo) return Logo(pos);
        const std::size_t digits = tag == Tag::Chip1 || tag == Tag::Chip2 ? 4 : 2;
        const std::optional<unsigned> value = HexAt(m_Bytes, pos, digits);
        if (!value || !m_Bytes.MatchAt(pos + digits, ";")) return std::nullopt;
        switch (tag) {
        case Tag::Year:
            m_Entry.byYear = static_cast<std::uint8_t>(*value);
            break;
        case Tag::Month:
            m_Entry.byMonth = static_cast<std::uint8_t>(*value);
            break;
        case Tag::Chip1:
            m_Entry.wChipCode1 = static_cast<std::uint16_t>(*value);
            break;
        case Tag::Chip2:
            m_Entry.wChipCode2 = static_cast<std::uint16_t>(*value);
            break;
        case Tag::Ink1:
            m_Entry.byInkCode1 = static_cast<std::uint8_t>(*value);
            break;
        case Tag::Ink2:
            m_Entry.byInkCode2 = static_cast<std::uint8_t>(*value);
            break;
        case Tag::Logo:
        case Tag::None:
            break;
        }
        return pos + digits + 1;
    }

    std::optional<std::size_t> Logo(std::size_t pos)
    {
        std::string logo;
        for (std::uint8_t c = 0;; ++pos) {
            if (!m_Bytes.At(pos, c)) return std::nullopt;
            if (c == ';') break;
            if (logo.size() < kMaxChipLogoBytes) logo += static_cast<char>(c);
        }
        m_Entry.logo = std::move(logo);
        return pos + 1;
    }

    const ReplyBytes& m_Bytes;
    ChipEntry& m_Entry;
};

int Parse(const ReplyBytes& bytes, ChipEntry& entry, TraceSink* trace)
{
    // The one failure in this function that leaves no trace line of its own.
    if (!bytes.MatchAt(0, kHeader)) return kChipParseFailed;
    auto fail = [&](const char* line) {
        TracePrint(trace, "%s", line);
        return kChipParseFailed;
    };
    // Lengths are tested apart from contents, so the trace tells a reply that stops early from one
    // with wrong bytes.
    if (bytes.Size() <= kTagAt + 2) return fail("error 1\n");
    if (!bytes.MatchAt(kTagAt, "II:") && !bytes.MatchAt(kTagAt, "ii:")) return fail("error 6\n");
    if (bytes.Size() <= kVersionEndAt - 1) return fail("error 2\n");
    const std::optional<unsigned> version = HexAt(bytes, kVersionAt, 2);
    if (!version) return fail("error 5\n");
    entry.byFormatVersion = static_cast<std::uint8_t>(*version);
    if (bytes.Size() <= kVersionEndAt) return fail("error 3\n");
    if (!bytes.MatchAt(kVersionEndAt, ";")) return fail("error 4\n");
    ChipItems items(bytes, entry);
    // Items are optional: with an end marker right after the version's ";", the reply parses and
    // the other fields keep their reset values.
    return items.From(kFirstItemAt) ? kChipParsed : kChipParseFailed;
}

} // namespace

int ParseChipReply(std::span<const std::uint8_t> reply, ChipEntry& entry, TraceSink* trace)
{
    ResetChipEntry(entry);
    const ReplyBytes bytes(reply.data(), reply.size());
    const int result = Parse(bytes, entry, trace);
    if (result != kChipParsed) ResetChipEntry(entry);
    return result;
}

} // namespace vig
