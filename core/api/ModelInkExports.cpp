// What the monitor knows about a printer model without asking the printer: PrGetVigSpec (the
// model profile's version, driver name, chips and maintenance tanks) and PrGetStaticInkInfo (the
// ink positions' colours and names, from the driver data file alone).

#include "api/vigcore.h"

#include "api/InkNameLookup.h"
#include "api/InkQuery.h"
#include "api/InkQueryEntry.h"
#include "cartridge/portable/ChipEntry.h"
#include "cartridge/portable/InkQueryResults.h"
#include "cartridge/portable/InkSlots.h"
#include "trace/TraceScope.h"

#include <cstring>
#include <string>

namespace {

using namespace vig;

constexpr DWORD kTimeOutSeconds = 20;
// "NVWVER" is read with room for this many characters, then cut to the field.
constexpr DWORD kNvwverReadChars = 32;

std::wstring ReadProfileString(const std::wstring& file, const wchar_t* section, const wchar_t* key, DWORD chars)
{
    // The buffer includes room for the terminator, so 32 gives a value of at most 31 characters.
    std::wstring value(chars, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(section, key, L"", value.data(), chars, file.c_str());
    // The returned length leaves out the terminator; resizing to it drops the unused zeros, and a
    // missing key gives an empty string.
    value.resize(length);
    return value;
}

int GetVigSpec1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData)
{
    TraceScope trace(L"GetVigSpec1");
    // Answered before the query is made, so asking for the size needs neither a driver nor a
    // profile. The size is in bytes.
    if (*lpdwData < sizeof(VigSpec1)) {
        *lpdwData = sizeof(VigSpec1);
        return kInkTooSmall;
    }
    InkQuery query(printer, trace);
    // The context is enough here: nothing below talks to the printer, so neither the use lock nor
    // the model check is needed.
    if (const int resolved = query.Resolve(ContextFiles::DataFileRequired); resolved != kInkOk) return resolved;
    const InkQueryContext& context = query.Context();

    VigSpec1 spec;
    // Padding is cleared too, since the structure is copied out whole.
    std::memset(&spec, 0, sizeof spec);
    spec.dwTimeOut = kTimeOutSeconds;
    trace.Print(L"dwTimeOut = %d\n", static_cast<int>(spec.dwTimeOut));
    const std::wstring& file = context.datFile;
    const std::wstring nvwver = ReadProfileString(file, context.modelId.c_str(), L"NVWVER", kNvwverReadChars);
    const std::wstring driver = ReadProfileString(file, context.modelId.c_str(), L"DRVNAME", MAX_PATH);
    // This count is read from a section common to the profile, while the tank count below is read
    // from the model's own section. Either is 0 when its key is missing.
    const UINT chips = ::GetPrivateProfileIntW(L"CHIP", L"IInum", 0, file.c_str());
    const UINT tanks = ::GetPrivateProfileIntW(context.modelId.c_str(), L"MaintenanceTankNum", 0, file.c_str());
    trace.Print(L"Nvwver = %s\n", nvwver.c_str());
    trace.Print(L"Driver = %s\n", driver.c_str());
    trace.Print(L"IInum = %d\n", static_cast<int>(chips));
    trace.Print(L"MainteTankNum = %d\n", static_cast<int>(tanks));
    CopyName(spec.szNvwver, nvwver);
    CopyName(spec.szDrvName, driver);
    // Tests the full number, before the cut to a byte below: a value of 256 would give `bChip` 1
    // and `byIInum` 0.
    spec.bChip = chips != 0 ? 1 : 0;
    spec.byIInum = static_cast<BYTE>(chips & 0xFF);
    spec.byMainteTankNum = static_cast<BYTE>(tanks & 0xFF);

    // Null matters only once the size is sufficient; by then the values have been traced.
    if (!lpData) return kInkNullArgument;
    std::memcpy(lpData, &spec, sizeof spec);
    return kInkOk;
}

int GetStaticInkInfo1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData)
{
    TraceScope trace(L"GetStaticInkInfo1");
    StaticInkInfo infos[kInkPositions];
    // The caller's buffer is the array itself, one record for each position, with no inner
    // pointers or sizes to negotiate.
    if (*lpdwData < sizeof infos) {
        *lpdwData = sizeof infos;
        return kInkTooSmall;
    }
    std::memset(infos, 0, sizeof infos);
    // No InkQuery is made, so this export opens no user-data session, takes no lock and leaves the
    // shared printer context alone. One lookup object serves all positions, so the data file is
    // searched for once.
    const InkNameLookup names(printer);
    for (int slot = 0; slot < static_cast<int>(kInkPositions); ++slot) {
        StaticInkInfo& info = infos[slot];
        std::wstring name;
        // A position can have several rows, one for each cartridge that fits it; their names are
        // joined by slashes, and a first row without a name adds no leading slash.
        for (const InkSlotRow* row : SlotRows(slot)) {
            if (!name.empty()) name += L'/';
            name += names.NameOf(row->reportedCode, slot);
        }
        // The colour comes from the slot table alone, so it is given even when no name was found.
        info.dwColorCode = SlotColourMask(slot);
        // The joined text is cut to the field, terminator included.
        CopyName(info.szName, name);
        trace.Print(L"LeftIdx = %d, ColorCode = %#X, szName = %s\n", slot, static_cast<unsigned>(info.dwColorCode),
                    info.szName);
    }
    if (!lpData) return kInkNullArgument;
    std::memcpy(lpData, infos, sizeof infos);
    return kInkOk;
}

} // namespace

extern "C" int WINAPI PrGetVigSpec(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                                   LPDWORD lpdwData)
{
    return RunLevelExport(L"PrGetVigSpec", FriendlyName, Level, lpdwSupportLevel, lpData, lpdwData,
                          [&] { return GetVigSpec1(FriendlyName, lpData, lpdwData); });
}

extern "C" int WINAPI PrGetStaticInkInfo(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                                         LPDWORD lpdwData)
{
    return RunLevelExport(L"PrGetStaticInkInfo", FriendlyName, Level, lpdwSupportLevel, lpData, lpdwData,
                          [&] { return GetStaticInkInfo1(FriendlyName, lpData, lpdwData); });
}
