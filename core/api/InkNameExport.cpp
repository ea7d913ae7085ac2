// PrGetInkName: the display name of a colour mask, the names of its colours (from the driver's
// resource module) joined by "/".

#include "api/vigcore.h"

#include "api/InkQuery.h"
#include "api/InkQueryEntry.h"
#include "cartridge/portable/InkQueryResults.h"
#include "cartridge/portable/InkSlots.h"
#include "resource/ResString.h"
#include "trace/TraceScope.h"

#include <cstring>
#include <string>

namespace {

using namespace vig;

// The colours come out in the order ColourNameIds gives them. The size in `lpdwData` counts
// characters, not bytes, and is written only when it was too small.
int InkName(const std::wstring& printer, DWORD colorCode, LPWSTR lpName, LPDWORD lpdwData, TraceScope& trace)
{
    InkQuery query(printer, trace);
    if (const int resolved = query.Resolve(ContextFiles::ResourceModule); resolved != kInkOk) return resolved;
    // LoadResString is given no module, so the driver's resource module has to be the current one
    // before the loop; `query` keeps it so until the return.
    if (const int loaded = query.LoadResources(); loaded != kInkOk) return loaded;

    std::wstring name;
    for (const unsigned id : ColourNameIds(colorCode)) {
        std::wstring colour;
        LoadResString(colour, id);
        // The slash depends on the text gathered so far, so a first colour without text puts no
        // slash in front of the next.
        if (!name.empty()) name += L'/';
        name += colour;
    }
    trace.Print(L"InkName = %s\n", name.c_str());
    if (name.empty()) return kInkNoColour;
    // One more for the terminator: an 8-character name needs 9.
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    // Tested before the null buffer, so a caller can pass null with size 0 to learn the length.
    if (*lpdwData < needed) {
        *lpdwData = needed;
        return kInkTooSmall;
    }
    if (!lpName) return kInkNullArgument;
    std::memcpy(lpName, name.c_str(), needed * sizeof(wchar_t));
    return kInkOk;
}

} // namespace

extern "C" int WINAPI PrGetInkName(LPCWSTR FriendlyName, DWORD dwColorCode, LPWSTR lpName, LPDWORD lpdwData)
{
    TraceScope trace(L"PrGetInkName");
    trace.Print(L"FriendlyName = %s\n", FriendlyName ? FriendlyName : L"(null)");
    trace.Print(L"dwColorCode = %#x\n", static_cast<unsigned>(dwColorCode));
    if (!FriendlyName || !lpdwData) return kInkNullArgument;
    if (*FriendlyName == L'\0') return kInkEmptyName;
    const int result = RunInkWorker([&] { return InkName(FriendlyName, dwColorCode, lpName, lpdwData, trace); });
    trace.Print(L"Exit PrGetInkName\n");
    return result;
}
