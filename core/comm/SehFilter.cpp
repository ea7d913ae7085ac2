// The filter of the x86-64 guard (see seh_call_x64.S): stores the exception code where the guarded
// frame keeps the caller's pointer and asks for the handler to run.
#include "comm/SehGuard.h"

#if defined(_WIN64)
extern "C" LONG vig_seh_filter(EXCEPTION_POINTERS* pointers, void* establisherFrame)
{
    DWORD* const* codeSlot = reinterpret_cast<DWORD* const*>(static_cast<char*>(establisherFrame) + 32);
    **codeSlot = pointers->ExceptionRecord->ExceptionCode;
    return EXCEPTION_EXECUTE_HANDLER;
}
#endif
