#include "resource/StartProgram.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <windows.h>

#include <vector>

namespace vig {

namespace {

bool StartsWithQuotedFullPath(const std::wstring& commandLine)
{
    if (commandLine.size() < 2 || commandLine[0] != L'"') return false;
    const std::size_t close = commandLine.find(L'"', 1);
    return close != std::wstring::npos && IsFullPath(std::wstring_view(commandLine).substr(1, close - 1));
}

} // namespace

bool StartProgram(const std::wstring& commandLine, const std::wstring& applicationName)
{
    TraceScope trace(L"StartProgram");
    trace.Print(L"CommandLine : %s\n", commandLine.c_str());
    if (commandLine.empty()) return false;
    if (applicationName.empty() ? !StartsWithQuotedFullPath(commandLine) : !IsFullPath(applicationName)) {
        trace.Print(L"error : no full path of the program\n");
        return false;
    }
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const wchar_t* program = applicationName.empty() ? nullptr : applicationName.c_str();
    if (!::CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        trace.Print(L"error : CreateProcess %u\n", static_cast<unsigned>(::GetLastError()));
        return false;
    }
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    return true;
}

} // namespace vig
