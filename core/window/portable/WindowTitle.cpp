/*
 * Composes the status window's title from its parts; the percentage prefix is a separate string.
 */
#include "window/portable/WindowTitle.h"

#include "window/portable/DialogTypeLayout.h"
#include "window/portable/NumberFormat.h"

namespace vig {

std::u16string WindowTitle(int dialogType, std::u16string_view caption, std::u16string_view printerName,
                           std::u16string_view portName)
{
    std::u16string title;
    if (dialogType == kDialogTypeProgress) {
        // Without a printer name the progress title is the port name alone, with no dash.
        if (!printerName.empty()) (title += printerName) += u" - ";
        title += portName;
        return title;
    }
    (title += caption) += u" : ";
    // The port stands in for a missing printer name.
    title += printerName.empty() ? portName : printerName;
    return title;
}

std::u16string ProgressTitlePrefix(std::uint32_t done, std::uint32_t total)
{
    // A total of 0 has no percentage and would divide by zero.
    if (total == 0) return {};
    // Done x 100 in 64 bits: a job of more than 42 million units would overflow 32.
    const auto percent = static_cast<std::int64_t>(std::uint64_t{done} * 100u / total);
    // The division truncates: 2 of 3 gives 66.
    return FormatNumbers(u"(%d%%) ", {percent});
}

} // namespace vig
