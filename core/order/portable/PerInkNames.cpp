/*
 * Builds the registry path and the mutex name of one ink by joining strings; neither function
 * checks its input, and an empty ink number adds nothing.
 */
#include "order/portable/PerInkNames.h"

#include <algorithm>

namespace vig::order {

std::wstring PerInkKeyPath(const std::wstring& printerKeyPath, const std::wstring& inkNumber)
{
    return printerKeyPath + L"\\IC_JP\\PopupInk" + inkNumber;
}

std::wstring PackagePopupMutexName(const std::wstring& printerName, const std::wstring& inkNumber)
{
    std::wstring name = printerName;
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name + inkNumber;
}

} // namespace vig::order
