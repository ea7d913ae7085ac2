// The guard where the compiler has __try/__except of its own.
#include "comm/SehGuard.h"

#if defined(_MSC_VER)
extern "C" int vig_seh_call(int (*fn)(void*), void* context, DWORD* code, int* result)
{
    __try {
        *result = fn(context);
        return 1;
    } __except (*code = GetExceptionCode(), EXCEPTION_EXECUTE_HANDLER) {
        return 0;
    }
}
#endif
