/*
 * Tests a path's ending from its last dot; a path without one fails.
 */
#include "portable/HelpFile.h"

#include "portable/Text.h"

namespace vig {

bool IsHelpFile(std::u16string_view path) noexcept
{
    const std::size_t dot = path.rfind(u'.');
    return dot != std::u16string_view::npos && EqualsNoCase(path.substr(dot), u".chm");
}

} // namespace vig
