#include "portable/TemplateText.h"

#include <cstdint>

namespace vig {

namespace {

// A number as "%d" (signed) or "%u" (as the 32-bit unsigned number printf would show) writes it,
// padded with zeros after the sign to `width` characters.
std::wstring NumberText(long long value, bool asUnsigned, std::size_t width)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    if (asUnsigned) {
        magnitude = value < 0 ? static_cast<std::uint32_t>(value) : static_cast<unsigned long long>(value);
    } else if (value < 0) {
        negative = true;
        magnitude = 0ULL - static_cast<unsigned long long>(value);
    } else {
        magnitude = static_cast<unsigned long long>(value);
    }
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t used = digits.size() + (negative ? 1 : 0);
    if (used < width) digits.insert(0, width - used, L'0');
    if (negative) digits.insert(digits.begin(), L'-');
    return digits;
}

struct Conversion {
    std::size_t length = 0; // characters of the pattern it covers; 0: not a conversion
    wchar_t kind = L'\0';   // 's', 'd', 'u' or '%'
    std::size_t width = 0;
};

Conversion ReadConversion(std::wstring_view rest)
{
    // rest[0] is the '%'.
    if (rest.size() < 2) return {};
    const wchar_t c = rest[1];
    if (c == L'%' || c == L's' || c == L'd' || c == L'u') return {2, c, 0};
    if (c == L'0' && rest.size() >= 4 && rest[2] >= L'1' && rest[2] <= L'9' && (rest[3] == L'd' || rest[3] == L'u'))
        return {4, rest[3], static_cast<std::size_t>(rest[2] - L'0')};
    return {};
}

} // namespace

std::wstring FormatTemplate(std::wstring_view pattern, std::span<const TemplateArg> args, std::size_t maxChars)
{
    std::wstring out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size() && out.size() < maxChars;) {
        const Conversion conversion = pattern[i] == L'%' ? ReadConversion(pattern.substr(i)) : Conversion{};
        if (conversion.length == 0) {
            out += pattern[i++];
            continue;
        }
        i += conversion.length;
        if (conversion.kind == L'%') {
            out += L'%';
            continue;
        }
        if (next >= args.size()) continue;
        const TemplateArg& arg = args[next++];
        if (conversion.kind == L's') {
            if (arg.IsText()) out.append(arg.Text().substr(0, maxChars - out.size()));
        } else if (!arg.IsText()) {
            out += NumberText(arg.Number(), conversion.kind == L'u', conversion.width);
        }
    }
    if (out.size() > maxChars) out.resize(maxChars);
    return out;
}

} // namespace vig
