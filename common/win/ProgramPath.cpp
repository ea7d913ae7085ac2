#include "win/ProgramPath.h"

#include "win/WinText.h"

#include <windows.h>

namespace vig {

std::wstring CallingProgramPath()
{
    wchar_t path[kMaxPathChars] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, kMaxPathChars);
    // A path that fills the buffer was cut.
    if (length == 0 || length >= kMaxPathChars) return {};
    return std::wstring(path, length);
}

} // namespace vig
