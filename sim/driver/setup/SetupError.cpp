/*
 * Turns a Win32 error code into a thrown SetupError, reading the last error before composing the
 * message, which could change it.
 */
#include "SetupError.h"

#include "Console.h"

namespace vigsim {

void FailWithLastError(const wchar_t* what, const std::wstring& subject)
{
    const DWORD error = ::GetLastError();
    FailWithError(subject.empty() ? std::wstring(what) : std::wstring(what) + L" \"" + subject + L"\"", error);
}

void FailWithError(const std::wstring& what, DWORD error) { throw SetupError(DescribeError(what, error)); }

} // namespace vigsim
