/*
 * Converts job texts from UTF-8 to UTF-16 and packs them into fixed-size items. Utf8ToUtf16 is
 * strict and gives nothing at all for malformed input; ValidJobText builds on it to check a text,
 * and JobTextItem to write one.
 */
#include "JobText.h"

#include "PrintJob.h"

namespace vigsim::printer {
namespace {

// The number of continuation bytes after a lead byte, and the bits the lead byte gives.
bool Lead(std::uint8_t byte, int& continuation, char32_t& value)
{
    if (byte < 0x80) {
        continuation = 0;
        value = byte;
    } else if ((byte & 0xE0) == 0xC0) {
        continuation = 1;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        continuation = 2;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        continuation = 3;
        value = byte & 0x07;
    } else {
        return false;
    }
    return true;
}

// The smallest value allowed for each number of continuation bytes. It rejects overlong forms: C1
// 81 decodes to 0x41, which is below 0x80.
constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};

} // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        int continuation = 0;
        char32_t value = 0;
        if (!Lead(static_cast<std::uint8_t>(utf8[i]), continuation, value)) return std::nullopt;
        // Keeps the loop below from reading past the end of a cut-off sequence.
        if (utf8.size() - i - 1 < static_cast<std::size_t>(continuation)) return std::nullopt;
        for (int k = 1; k <= continuation; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        // Also refuses zero and the surrogate range, which is reserved for UTF-16 pairs.
        if (value == 0 || value < kSmallest[continuation] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        if (value >= 0x10000) {
            // Splits the 20 remaining bits into a surrogate pair: 0x1F600 leaves 0xF600, giving
            // D83D and DE00.
            value -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(value));
        }
        i += 1 + static_cast<std::size_t>(continuation);
    }
    return out;
}

bool ValidJobText(std::string_view utf8)
{
    const std::optional<std::u16string> text = Utf8ToUtf16(utf8);
    return text && text->size() <= kMaxJobTextUnits;
}

std::vector<std::uint8_t> JobTextItem(std::string_view utf8)
{
    std::vector<std::uint8_t> item(2 * wire::kJobTextUnits, 0);
    // Text that does not convert becomes empty, so the item is all zeros.
    const std::u16string text = Utf8ToUtf16(utf8).value_or(std::u16string());
    for (std::size_t i = 0; i < text.size() && i < kMaxJobTextUnits; ++i) {
        // Low byte first; units after the text stay zero.
        item[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        item[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return item;
}

} // namespace vigsim::printer
