#include "portable/RunEntryText.h"

#include "portable/Text.h"

namespace vig {

std::u16string ParameterFileOfRunEntry(std::u16string_view data)
{
    const std::size_t option = FindNoCase(data, u"/F");
    if (option == std::u16string_view::npos) return {};
    const std::size_t open = data.find(u'"', option + 2);
    if (open == std::u16string_view::npos) return {};
    const std::size_t close = data.find(u'"', open + 1);
    if (close == std::u16string_view::npos) return {};
    return std::u16string(data.substr(open + 1, close - open - 1));
}

} // namespace vig
