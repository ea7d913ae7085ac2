/*
 * Reads one integer from the model's profile section, with the default standing in for a missing
 * profile or key.
 */
#include "status/InkColorNum.h"

#include "status/portable/StatusClassify.h"

#include <windows.h>

namespace vig {

int ReadInkColorNum(const std::wstring& datFileName, const std::wstring& modelId)
{
    if (datFileName.empty()) return kDefaultInkColorNum;
    return static_cast<int>(
        ::GetPrivateProfileIntW(modelId.c_str(), L"INKCOLORNUM", kDefaultInkColorNum, datFileName.c_str()));
}

} // namespace vig
