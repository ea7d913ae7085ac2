/*
 * Launches a program through CreateProcessW and reports only whether the process was created,
 * tracing the command line and the error code of a failed launch.
 */
#include "resource/StartProgram.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"

#include <windows.h>

#include <vector>

namespace vig {

bool StartProgram(const std::wstring& commandLine, const std::wstring& applicationName)
{
    TraceScope trace(L"StartProgram");
    trace.Print(L"CommandLine : %s\n", commandLine.c_str());
    if (commandLine.empty()) return false;
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // With a null program name, CreateProcessW takes the program from the first word of the
    // command line.
    const wchar_t* program = applicationName.empty() ? nullptr : applicationName.c_str();
    if (!::CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        trace.Print(L"error : CreateProcess %u\n", static_cast<unsigned>(::GetLastError()));
        return false;
    }
    // Closing both handles on return does not end the started process.
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    return true;
}

} // namespace vig
