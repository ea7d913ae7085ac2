#pragma once
// Calls into outside libraries under a structured-exception guard: a fault inside the callee
// (an access violation, a foreign C++ exception, ...) ends the call instead of the process.
// Exceptions the callee handles itself never reach the guard.

#include <windows.h>

#include <utility>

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

} // namespace vig
