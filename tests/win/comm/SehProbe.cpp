// A stand-in for an outside library that faults, raises, or handles its own exceptions.
#include "comm/SehGuard.h"

#include <windows.h>

namespace {
int Fault(void*)
{
    volatile int* nowhere = nullptr;
    return *nowhere;
}

int RaiseViolation(void*)
{
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    return 0;
}
} // namespace

extern "C" {

__declspec(dllexport) int WINAPI ProbeAccessViolation()
{
    return Fault(nullptr);
}

__declspec(dllexport) int WINAPI ProbeRaise(DWORD code)
{
    ::RaiseException(code, 0, 0, nullptr);
    return 0;
}

// The library's own handler takes the exception; the caller sees an ordinary return.
__declspec(dllexport) int WINAPI ProbeHandledInside(BOOL hardwareFault)
{
    DWORD code = 0;
    int result = 0;
    const int completed = vig_seh_call(hardwareFault ? Fault : RaiseViolation, nullptr, &code, &result);
    return completed == 0 && code == EXCEPTION_ACCESS_VIOLATION ? 42 : -1;
}

__declspec(dllexport) int WINAPI ProbeCxxHandledInside()
{
    try {
        throw 5;
    } catch (int value) {
        return value + 2;
    }
}

__declspec(dllexport) int WINAPI ProbeAdd(int a, int b)
{
    return a + b;
}
}
