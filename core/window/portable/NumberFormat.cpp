/*
 * Copies the format to the result in one pass, replacing each %d or %u with the next number in
 * decimal; what it does not recognise stays as text.
 */
#include "window/portable/NumberFormat.h"

namespace vig {

std::u16string FormatNumbers(std::u16string_view format, std::initializer_list<std::int64_t> numbers)
{
    std::u16string text;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 >= format.size()) {
            text += format[i];
            continue;
        }
        std::size_t at = i + 1;
        if (format[at] == u'%') {
            text += u'%';
            i = at;
            continue;
        }
        // A zero-padded width of one digit ("%02d"), as dates are written.
        std::size_t width = 0;
        // Needs a character after the width digit, so a format ending in "%02" stays as text.
        if (format[at] == u'0' && at + 2 < format.size() && format[at + 1] >= u'1' && format[at + 1] <= u'9') {
            width = static_cast<std::size_t>(format[at + 1] - u'0');
            at += 2;
        }
        if (format[at] == u'l' && at + 1 < format.size()) ++at;
        // Only the percent sign is copied here; the characters after it follow as plain text in
        // the next rounds.
        if (format[at] != u'd' && format[at] != u'u') {
            text += format[i];
            continue;
        }
        // Once the numbers run out, a placeholder is dropped.
        if (next != numbers.end()) {
            const std::int64_t number = *next++;
            std::string digits = std::to_string(number < 0 ? -number : number);
            // The width counts digits without the sign: -5 under "%02d" gives "-05".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            if (number < 0) digits.insert(0, 1, '-');
            text.append(digits.begin(), digits.end());
        }
        i = at;
    }
    return text;
}

} // namespace vig
