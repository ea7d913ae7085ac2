#pragma once
// Calls into outside libraries under a structured-exception guard: a fault inside the callee
// (an access violation, a foreign C++ exception, ...) ends the call instead of the process.
// Exceptions the callee handles itself never reach the guard.

#include "comm/portable/BdApiResults.h"
#include "trace/TraceScope.h"

#include <windows.h>

#include <type_traits>

extern "C" {
// Calls fn(context). Returns 1 and stores fn's result in *result when it returned normally;
// returns 0 and stores the exception code in *code when a structured exception escaped it.
int vig_seh_call(int (*fn)(void*), void* context, DWORD* code, int* result);
}

namespace vig {

struct GuardedResult {
    bool completed = false; // false: an exception escaped the callee
    DWORD exceptionCode = 0;
    int value = 0;
};

template <typename F>
GuardedResult CallGuarded(F&& f)
{
    using Fn = std::remove_reference_t<F>;
    GuardedResult r;
    r.completed = vig_seh_call([](void* context) -> int { return static_cast<int>((*static_cast<Fn*>(context))()); },
                               &f, &r.exceptionCode, &r.value) != 0;
    return r;
}

// The one way to call into an outside library: under the guard, where an exception leaves the trace
// line "Exception Error : <what>\n" and gives -99.
template <typename F>
int CallLibrary(TraceScope& trace, const wchar_t* what, F&& call)
{
    const GuardedResult r = CallGuarded(call);
    if (r.completed) return r.value;
    trace.Print(L"Exception Error : %s\n", what);
    return kBdException;
}

} // namespace vig
