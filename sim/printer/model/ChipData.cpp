#include "ChipData.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

constexpr char kHeader[] = "@BDC PS\r\n";
constexpr std::uint8_t kFormFeed = 0x0C;

std::string Hex(std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

template <typename T>
void Item(std::string& text, const char* tag, const std::optional<T>& value, int digits)
{
    if (value) text += std::string(tag) + ":" + Hex(*value, digits) + ";";
}

std::vector<std::uint8_t> Finish(std::string text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(kFormFeed);
    return bytes;
}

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
    if (chip.answer == ChipAnswer::Error) return NoChipReply();
    std::string text = std::string(kHeader) + "II:" + Hex(chip.version, 2) + ";";
    Item(text, "PDY", chip.year, 2);
    Item(text, "PDM", chip.month, 2);
    Item(text, "IC1", chip.chip1, 4);
    Item(text, "IC2", chip.chip2, 4);
    Item(text, "IK1", chip.ink1, 2);
    Item(text, "IK2", chip.ink2, 2);
    if (chip.logo) text += "LOG:" + *chip.logo + ";";
    return Finish(std::move(text));
}

std::vector<std::uint8_t> NoChipReply() { return Finish(std::string(kHeader) + "II:NA;"); }

bool ValidLogo(const std::string& text)
{
    return text.size() <= kMaxLogo &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E && c != ';'; });
}

} // namespace vigsim::printer
