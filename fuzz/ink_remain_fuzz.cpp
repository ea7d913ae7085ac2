// Feeds arbitrary bytes, read as UTF-16 text of exactly their length, to the readers of the texts an
// ink-order reminder carries: the ink-remain text (from the printer, through the driver's pop-up
// program), the ink codes and the notify codes.
#include "order/portable/ReminderTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    for (std::size_t at = 0; at + 1 < size; at += 2)
        text.push_back(static_cast<wchar_t>(data[at] | (data[at + 1] << 8)));
    const vig::order::InkRemainLevels levels = vig::order::ReadInkRemainText(text);
    if (levels.count > vig::order::kReminderInks || levels.count > text.size() / 2) std::abort();
    const vig::order::TwoDigitCodes codes = vig::order::ReadTwoDigitCodes(text);
    if (codes.count > vig::order::kReminderInks || codes.count > text.size() / 2) std::abort();
    for (std::size_t i = 0; i < codes.count; ++i)
        if (codes.codes[i] < 0 || codes.codes[i] > 99) std::abort();
    // What is written back reads back the same.
    const vig::order::InkRemainLevels again =
        vig::order::ReadInkRemainText(vig::order::LevelsText(levels.levels.data(), levels.count));
    if (again.count != levels.count) std::abort();
    for (std::size_t i = 0; i < levels.count; ++i)
        if (again.levels[i] != levels.levels[i]) std::abort();
    return 0;
}
