#pragma once
// The number of inks of a printer model: "INKCOLORNUM" of the model's section of the model profile.

#include <string>

namespace vig {

// kDefaultInkColorNum when the profile is not named or holds no such value.
int ReadInkColorNum(const std::wstring& datFileName, const std::wstring& modelId);

} // namespace vig
