#pragma once
// Which help viewer a help file needs: compiled HTML help (".chm") or classic help.

#include <string_view>

namespace vig {

// True when the extension after the last "." is "chm" in any case. The whole extension must match:
// "guide.chm.hlp" and "guide.chmx" are not compiled help.
bool IsHelpFile(std::u16string_view path) noexcept;

} // namespace vig
