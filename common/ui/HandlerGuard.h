#pragma once
// Window and dialog procedures are called by the system: a C++ exception must never unwind through
// it. A handler runs guarded; an exception becomes a line in the trace and a failed result.

#include <windows.h>

#include <exception>

namespace vig {

// Writes "<where> : exception in message 0x<message> : <what>" to the trace (nothing when it is off).
void TraceHandlerException(const wchar_t* where, UINT message, const char* what) noexcept;

// Runs `handler`; false when it threw (the exception is traced and dropped).
template <typename Handler>
bool RunGuarded(const wchar_t* where, UINT message, Handler&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        TraceHandlerException(where, message, e.what());
    } catch (...) {
        TraceHandlerException(where, message, nullptr);
    }
    return false;
}

} // namespace vig
