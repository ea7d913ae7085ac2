/*
 * Builds the bytes a cartridge chip answers with, and turns them back into readable text.
 * EncodeChipReply chooses by the chip's answer kind: nothing, the fixed no-chip reply, or a header
 * followed by tagged items and an optional end byte. DescribeChipReply needs the same ChipData
 * that made the reply, since only that tells whether an end byte is present.
 */
#include "ChipData.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

constexpr char kHeader[] = "@BDC PS\r\n";

std::string Hex(std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    // Fills from the right: 0x3 with four digits gives "0003". Digits that do not fit are dropped
    // from the left.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

template <typename T>
void Item(std::string& text, const char* tag, const std::optional<T>& value, int digits)
{
    // An empty optional writes no item at all, while a chip1 of 3 gives "IC1:0003;".
    if (value) text += std::string(tag) + ":" + Hex(*value, digits) + ";";
}

std::vector<std::uint8_t> Finish(std::string text, std::optional<std::uint8_t> end = kChipEnd)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (end) bytes.push_back(*end);
    return bytes;
}

bool Printable(char c) { return c >= 0x20 && c <= 0x7E; }

} // namespace

ChipData DefaultChip(const Ink& ink)
{
    ChipData chip;
    chip.year = 0x18;
    chip.month = 0x03;
    chip.chip1 = ink.cartridge;
    chip.chip2 = ink.colour;
    chip.ink1 = ink.cartridge;
    chip.ink2 = ink.colour;
    chip.logo = "NORVA";
    return chip;
}

std::optional<std::vector<std::uint8_t>> EncodeChipReply(const ChipData& chip)
{
    if (chip.answer == ChipAnswer::Silent) return std::nullopt;
    // The chip's tag, items and end byte play no part in this reply.
    if (chip.answer == ChipAnswer::Error) return NoChipReply();
    std::string text = std::string(kHeader) + chip.tag + ":" + Hex(chip.version, 2) + ";";
    Item(text, "PDY", chip.year, 2);
    Item(text, "PDM", chip.month, 2);
    Item(text, "IC1", chip.chip1, 4);
    Item(text, "IC2", chip.chip2, 4);
    Item(text, "IK1", chip.ink1, 2);
    Item(text, "IK2", chip.ink2, 2);
    if (chip.logo) text += "LOG:" + *chip.logo + ";";
    return Finish(std::move(text), chip.end);
}

std::string DescribeChipReply(const std::vector<std::uint8_t>& reply, const ChipData& chip)
{
    // The items, without the header and without the end byte of a reply that has one.
    const bool data = chip.answer == ChipAnswer::Data;
    // The no-chip reply always has an end byte, a data reply only when chip.end is set. The reply
    // must not be empty when one is expected, or the subtraction wraps around.
    const std::size_t last = reply.size() - (!data || chip.end ? 1 : 0);
    // Keeps first from passing last when the reply is shorter than the header.
    const std::size_t first = std::min(kChipHeaderSize, last);
    std::string text(reply.begin() + static_cast<std::ptrdiff_t>(first), reply.begin() + static_cast<std::ptrdiff_t>(last));
    if (data && !chip.end) text += "  [no end byte]";
    else if (data && *chip.end != kChipEnd) text += "  [end byte 0x" + Hex(*chip.end, 2) + "]";
    return text;
}

std::vector<std::uint8_t> NoChipReply() { return Finish(std::string(kHeader) + "II:NA;"); }

bool ValidLogo(const std::string& text)
{
    // A ';' would end the LOG item early. Empty text is valid.
    return text.size() <= kMaxLogo && std::all_of(text.begin(), text.end(), [](char c) { return Printable(c) && c != ';'; });
}

bool ValidChipTag(const std::string& text)
{
    return !text.empty() && text.size() <= kMaxChipTag &&
           std::all_of(text.begin(), text.end(), [](char c) { return Printable(c) && c != ';' && c != ':'; });
}

} // namespace vigsim::printer
