#pragma once
// Starting another program without waiting for it.

#include <string>

namespace vig {

// True when the process was created; its handles are closed at once. The program file is named by
// `applicationName`, a full path (then the command line's first word need not be quoted), or else
// by a full path in double quotes at the start of the command line. Anything else is not started:
// an unquoted path with blanks could start a shorter program's file ("C:\Program.exe"), and a
// bare name would be looked for in the current folder.
bool StartProgram(const std::wstring& commandLine, const std::wstring& applicationName = {});

} // namespace vig
