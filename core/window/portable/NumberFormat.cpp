/*
 * Copies the format in one pass and fills its inserts with the numbers in order.
 */
#include "window/portable/NumberFormat.h"

namespace vig {

std::u16string FormatNumbers(std::u16string_view format, std::initializer_list<std::int64_t> numbers)
{
    std::u16string text;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' as the last character starts no insert and is copied.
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
        if (format[at] == u'l' && at + 1 < format.size()) ++at;
        // For an unknown insert such as "%s" just the '%' is copied here; the next rounds copy the
        // rest.
        if (format[at] != u'd' && format[at] != u'u') {
            text += format[i];
            continue;
        }
        if (next != numbers.end()) {
            const std::string digits = std::to_string(*next++);
            text.append(digits.begin(), digits.end());
        }
        i = at;
    }
    return text;
}

} // namespace vig
