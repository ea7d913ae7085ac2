/*
 * Runs a child program to completion within a time limit and folds a failed start, a timeout and
 * an unreadable exit code into one result, -1.
 */
#include "ChildProcess.h"

namespace vigtest {

long RunProgram(const std::wstring& program, const std::vector<std::wstring>& arguments, DWORD ms)
{
    std::wstring command = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) command += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.hProcess, ms) != WAIT_OBJECT_0 || !::GetExitCodeProcess(process.hProcess, &code))
        code = static_cast<DWORD>(-1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // DWORD 0xFFFFFFFF turns into -1 here because long has 32 bits on Windows.
    return static_cast<long>(code);
}

} // namespace vigtest
