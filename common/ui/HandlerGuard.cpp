#include "ui/HandlerGuard.h"

#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

void TraceHandlerException(const wchar_t* where, UINT message, const char* what) noexcept
{
    try {
        TraceScope trace(where);
        const std::wstring text = what ? FromCodePage(what) : std::wstring(L"(not a standard exception)");
        trace.Print(L"exception in message 0x%04X : %s\n", message, text.c_str());
    } catch (...) {
        // Out of memory while reporting: the failure itself still ends the window.
    }
}

} // namespace vig
