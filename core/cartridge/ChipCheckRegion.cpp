#include "cartridge/ChipCheckRegion.h"

#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <windows.h>

#include <cwchar>

namespace vig {

namespace {

constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
constexpr wchar_t kGeoKey[] = L"Control Panel\\International\\Geo";
constexpr wchar_t kLastCheckValue[] = L"ChipLastCheck";
constexpr int kNoNation = -1;

std::wstring ReadText(HKEY root, const wchar_t* subKey, const wchar_t* name)
{
    RegistryKey key(root, subKey);
    if (!key.Open()) return {};
    return key.ReadString(name, L"");
}

// A nation number as the registry holds it: decimal text; none for anything else.
std::optional<int> NationNumber(const std::wstring& text)
{
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != L'\0' || value < 0 || value > 0x7FFFFFFF) return std::nullopt;
    return static_cast<int>(value);
}

bool PrinterKeyPath(const std::wstring& printerName, std::wstring& path)
{
    return FindPrinterKey(printerName, L"", path) || FindPrinterKey(L"", printerName, path);
}

} // namespace

bool IsRegionalRuleOn(const std::wstring& datFile)
{
    return ::GetPrivateProfileIntW(L"CHIP", L"MKIWT", 0, datFile.c_str()) == 1;
}

int ReadUserNation(TraceScope& trace)
{
    std::optional<int> nation;
    const std::wstring debug = ReadText(HKEY_CURRENT_USER, kDebugKey, L"Debug_Nation");
    if (!debug.empty()) nation = NationNumber(debug);
    if (!nation) nation = NationNumber(ReadText(HKEY_CURRENT_USER, kGeoKey, L"Nation"));
    const int geoId = nation.value_or(kNoNation);
    trace.Print(L"GeoID = %#x\n", geoId);
    return geoId;
}

CheckDate ReadCheckToday(TraceScope& trace)
{
    CheckDate today;
    const std::wstring debug = ReadText(HKEY_LOCAL_MACHINE, kDebugKey, L"DebugSysTimeStr");
    if (const std::optional<CheckDate> date = debug.empty() ? std::nullopt : ParseCheckDate(ToU16(debug))) {
        today = *date;
    } else {
        SYSTEMTIME now{};
        ::GetSystemTime(&now);
        today = {now.wYear, now.wMonth, now.wDay};
    }
    trace.Print(L"Year = %d, Month = %d, Day = %d\n", today.nYear, today.nMonth, today.nDay);
    return today;
}

std::optional<CheckDate> ReadLastCheck(const std::wstring& printerName)
{
    std::wstring path;
    if (!PrinterKeyPath(printerName, path)) return std::nullopt;
    const std::wstring text = ReadText(HKEY_CURRENT_USER, path.c_str(), kLastCheckValue);
    if (text.empty()) return std::nullopt;
    return ParseCheckDate(ToU16(text));
}

bool StoreLastCheck(const std::wstring& printerName, const CheckDate& date)
{
    std::wstring path;
    if (!PrinterKeyPath(printerName, path)) return false;
    RegistryKey key(HKEY_CURRENT_USER, path, KEY_SET_VALUE);
    return key.Open() && key.WriteString(kLastCheckValue, ToWide(FormatCheckDate(date)));
}

} // namespace vig
