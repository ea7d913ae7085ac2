/*
 * Hands a target to the shell and offers two independent checks on a target's text, which
 * ShellOpen itself does not call.
 */
#include "win/ShellOpen.h"

#include <shellapi.h>

#include <cwctype>

namespace vig {

int ShellOpen(HWND owner, const std::wstring& target)
{
    const HINSTANCE result = ::ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

bool IsWebAddress(const std::wstring& target)
{
    std::wstring lower;
    for (wchar_t c : target.substr(0, 8)) lower.push_back(static_cast<wchar_t>(std::towlower(c)));
    return lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0;
}

bool IsExistingFile(const std::wstring& target)
{
    if (target.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace vig
