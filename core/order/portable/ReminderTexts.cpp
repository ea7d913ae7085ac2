/*
 * Converts between reminder texts, two characters per ink, and arrays of level bytes or codes. The
 * readers walk the text pair by pair, stop at kReminderInks, and pass number pairs to PairValue
 * with the digit function of their base. The writers go the other way without that limit, taking
 * as many values as the caller's count says.
 */
#include "order/portable/ReminderTexts.h"

#include "portable/Text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace vig::order {

namespace {

int DecimalDigit(wchar_t c) noexcept { return c >= L'0' && c <= L'9' ? c - L'0' : -1; }

int HexDigit(wchar_t c) noexcept
{
    // Where wchar_t is wider than 16 bits, a character beyond them is no digit.
    const auto narrow = static_cast<char16_t>(c);
    return static_cast<wchar_t>(narrow) != c ? -1 : HexDigitValue(narrow);
}

// A number of two digits as a C reader of numbers takes it: nothing from an invalid first digit,
// the first alone before an invalid second one.
template <typename Digit>
int PairValue(wchar_t first, wchar_t second, int base, Digit digit) noexcept
{
    // In base 16 "3C" gives 3 * 16 + 12 = 60, "3G" gives 3 and "G3" gives 0.
    const int high = digit(first);
    if (high < 0) return 0;
    const int low = digit(second);
    return low < 0 ? high : high * base + low;
}

// `letters` must be upper case, since just the text's characters are folded; the array size of 3
// is two letters and the terminator.
bool PairIs(wchar_t first, wchar_t second, const wchar_t (&letters)[3]) noexcept
{
    auto fold = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c; };
    return fold(first) == letters[0] && fold(second) == letters[1];
}

} // namespace

InkRemainLevels ReadInkRemainText(std::wstring_view text)
{
    InkRemainLevels read;
    // Testing at + 1 against the size keeps an empty text and an odd last character out without an
    // unsigned subtraction.
    for (std::size_t at = 0; at + 1 < text.size() && read.count < kReminderInks; at += 2) {
        const wchar_t first = text[at];
        const wchar_t second = text[at + 1];
        std::uint8_t level = 0;
        if (PairIs(first, second, L"NA"))
            level = kLevelNotAvailable;
        else if (PairIs(first, second, L"RE") || PairIs(first, second, L"WE"))
            level = kLevelReplace;
        else if (PairIs(first, second, L"CI"))
            level = kLevelCheck;
        else
            level = static_cast<std::uint8_t>(PairValue(first, second, 16, HexDigit));
        read.levels[read.count++] = level;
    }
    return read;
}

TwoDigitCodes ReadTwoDigitCodes(std::wstring_view text)
{
    TwoDigitCodes read;
    for (std::size_t at = 0; at + 1 < text.size() && read.count < kReminderInks; at += 2)
        read.codes[read.count++] = PairValue(text[at], text[at + 1], 10, DecimalDigit);
    return read;
}

std::wstring LevelsText(const std::uint8_t* levels, std::size_t count)
{
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) {
        wchar_t pair[8] = {};
        // The level 254 becomes "FE", which ReadInkRemainText reads back as 254, so the special
        // levels survive as numbers without their letters.
        std::swprintf(pair, std::size(pair), L"%02X", static_cast<unsigned>(levels[i]));
        text += pair;
    }
    return text;
}

std::wstring CodesText(const int* codes, std::size_t count)
{
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) {
        wchar_t pair[16] = {};
        // The clamp bounds the text to six digits, well inside the buffer, and turns a negative
        // code into "00".
        std::swprintf(pair, std::size(pair), L"%02d", std::clamp(codes[i], 0, 999999));
        text += pair;
    }
    return text;
}

} // namespace vig::order
