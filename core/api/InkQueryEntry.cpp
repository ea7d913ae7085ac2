/*
 * Traces and checks the arguments common to the level exports, and turns a worker's exception into
 * a result code.
 */
#include "api/InkQueryEntry.h"

#include "cartridge/portable/InkQueryResults.h"
#include "trace/TraceScope.h"

namespace vig {

int CheckLevelEntry(TraceScope& trace, LPCWSTR name, DWORD level, LPDWORD supportLevel, LPVOID data, LPDWORD size)
{
    trace.Print(L"FriendlyName = %s\n", name ? name : L"(null)");
    trace.Print(L"Level = %d\n", static_cast<int>(level));
    trace.Print(L"lpdwSupportLevel = %#x\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(supportLevel)));
    trace.Print(L"lpData = %#x\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(data)));
    trace.Print(L"lpdwData = %#x\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(size)));
    // A null `data` is let through: the workers look at the size first, so a caller may ask for it
    // without a buffer.
    if (!name || !size) return kInkNullArgument;
    if (*name == L'\0') return kInkEmptyName;
    // The supported level is written only on this mismatch.
    if (level != kInkQueryLevel) {
        if (supportLevel) *supportLevel = kInkQueryLevel;
        return kInkLevelUnsupported;
    }
    return kInkOk;
}

int InkWorkerFailure(bool outOfMemory) noexcept { return outOfMemory ? kInkNoMemory : kInkUnexpected; }

} // namespace vig
