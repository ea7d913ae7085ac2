/*
 * Looks up an ink's name in the driver data file, going from key index to key name to value.
 */
#include "status/InkInfoName.h"

#include "status/portable/StatusClassify.h"

namespace vig {

std::wstring ReadInkInfoName(const std::wstring& driverDataFile, int keyIndex, DWORD maxChars)
{
    const char* key = InkInfoKeyName(keyIndex);
    if (driverDataFile.empty() || !key || maxChars == 0) return {};
    const std::wstring wideKey(key, key + std::char_traits<char>::length(key));
    // One character more for the terminator.
    std::wstring value(static_cast<std::size_t>(maxChars) + 1, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(L"InkInfo", wideKey.c_str(), L"", value.data(), maxChars + 1,
                                                    driverDataFile.c_str());
    // The returned length leaves out the terminator, so this trims the unused tail. With maxChars
    // 4, a longer value comes back cut to 4 characters.
    value.resize(length);
    return value;
}

} // namespace vig
