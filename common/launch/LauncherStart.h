#pragma once
// Starting the driver's launcher program with a parameter file: "%s /FU "%s"" (launcher path,
// parameter file as the writer passes it, ParameterFile.h).

#include <string>

namespace vig {

// The launcher's command line.
std::wstring LauncherCommandLine(const std::wstring& launcherPath, const std::wstring& parameterFileArgument);

// True when the launcher's process was created; it is not waited for. The caller deletes the
// parameter file when this fails (DeleteParameterFile).
bool StartLauncher(const std::wstring& launcherPath, const std::wstring& parameterFileArgument);

} // namespace vig
