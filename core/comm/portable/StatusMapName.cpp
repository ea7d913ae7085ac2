/*
 * Prefixes the open name and swaps its backslashes, so \\srv\pr gives N_VIGS_//srv/pr.
 */
#include "comm/portable/StatusMapName.h"

namespace vig {

std::wstring StatusMapName(std::wstring_view openName)
{
    std::wstring name = L"N_VIGS_";
    name.reserve(name.size() + openName.size());
    for (wchar_t c : openName) name.push_back(c == L'\\' ? L'/' : c);
    return name;
}

} // namespace vig
