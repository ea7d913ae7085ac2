/*
 * Looks up an ink's label by its code; a null module or failed load gives an empty string.
 */
#include "window/InkNames.h"

#include "resource/ResString.h"

namespace vig {

std::wstring InkLabelText(HMODULE resources, std::uint16_t inkCode)
{
    std::wstring text;
    if (!resources || !LoadResString(text, kIdsInkLabelBase + inkCode, resources)) return std::wstring();
    return text;
}

} // namespace vig
