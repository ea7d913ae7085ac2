#include "launch/LauncherStart.h"

#include "resource/StartProgram.h"
#include "trace/TraceScope.h"

namespace vig {

std::wstring LauncherCommandLine(const std::wstring& launcherPath, const std::wstring& parameterFileArgument)
{
    return launcherPath + L" /FU \"" + parameterFileArgument + L"\"";
}

bool StartLauncher(const std::wstring& launcherPath, const std::wstring& parameterFileArgument)
{
    TraceScope trace(L"StartLauncher");
    if (launcherPath.empty() || parameterFileArgument.empty()) return false;
    // The path in the command line is not quoted; naming the program apart keeps a path with blanks
    // from being read as a shorter program's.
    return StartProgram(LauncherCommandLine(launcherPath, parameterFileArgument), launcherPath);
}

} // namespace vig
