#include "order/InkOrderSettings.h"

#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "registry/InkOrderKey.h"
#include "registry/RegistryKey.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig::order {

namespace {

constexpr wchar_t kBorderLine[] = L"BorderLine";
constexpr wchar_t kEnablePopup[] = L"EnablePopup";
// Key names are built into buffers of this many characters.
constexpr std::size_t kMaxKeyChars = 259;

// The driver a settings reader is meant for; empty when a printer's cannot be had.
std::wstring DriverOf(const std::wstring& name, int kind)
{
    if (kind == kParamDriverName) return name;
    if (kind != kParamPrinterName || name.empty()) return {};
    PrinterSummary summary;
    return QueryPrinterSummary(name, summary) ? summary.driverName : std::wstring();
}

int ReadOrderingAddress(TraceScope& trace, const wchar_t* valueName, const std::wstring& name, int kind,
                        std::wstring& out)
{
    out.clear();
    trace.Print(kind == kParamDriverName ? L"PARAM_TYPE_DRIVERNAME\n" : L"PARAM_TYPE_PRINTERNAME\n");
    const std::wstring driver = DriverOf(name, kind);
    const std::wstring keyName = InkOrderKeyPath(driver);
    if (!valueName || driver.empty() || keyName.size() > kMaxKeyChars) return 0;
    const std::unique_ptr<RegistryKey> key = OpenInkOrderKey(driver);
    if (!key) {
        trace.Print(L"error : %d\n", static_cast<int>(::GetLastError()));
        trace.Print(L"can't open resigtry. (%s)\n", keyName.c_str());
        return 0;
    }
    out = key->ReadString(valueName, L"");
    if (out.empty()) {
        trace.Print(L"error : %d\n", static_cast<int>(::GetLastError()));
        trace.Print(L"can't query value resigtry. (%s)\n", valueName);
        return 0;
    }
    return 1;
}

} // namespace

std::wstring InkOrderLevelValue(int n) { return L"InkOrderLevel_" + std::to_wstring(n); }
std::wstring InkOrderLastValue(int n) { return L"InkOrderLast_" + std::to_wstring(n); }

std::wstring ReadInkOrderValue(const std::wstring& driverName, const wchar_t* valueName)
{
    const std::unique_ptr<RegistryKey> key = OpenInkOrderKey(driverName);
    return key && valueName ? key->ReadString(valueName, L"") : std::wstring();
}

InkOrderBorders ReadInkOrderBorders(const std::wstring& driverName)
{
    TraceScope trace(L"ReadInkOrderBorders");
    InkOrderBorders borders;
    const std::wstring text = ReadInkOrderValue(driverName, kBorderLine);
    if (!text.empty()) borders = ParseBorderLine(ToU16(text));
    trace.Print(L"BorderLine[0] = %d, BorderLine[1] = %d, BorderLine[2] = %d, BorderLine[3] = %d\n",
                static_cast<int>(borders.b[0]), static_cast<int>(borders.b[1]), static_cast<int>(borders.b[2]),
                static_cast<int>(borders.b[3]));
    return borders;
}

bool InkOrderPopupEnabled(const std::wstring& printerKeyPath, const std::wstring& driverName)
{
    if (printerKeyPath.empty()) return false;
    RegistryKey user(HKEY_CURRENT_USER, printerKeyPath, KEY_READ);
    if (!user.Open()) return false;
    DWORD enabled = user.ReadNumber(kIoEnablePopupValue);
    if (enabled == RegistryKey::kNoNumber) {
        const std::unique_ptr<RegistryKey> machine = OpenInkOrderKey(driverName);
        enabled = machine ? machine->ReadNumber(kEnablePopup, 0) : 0;
    }
    return enabled == 1;
}

std::wstring GetDepExe(const std::wstring& printerName, const std::wstring& driverName)
{
    std::wstring program;
    if (!GetDriverKeyString(L"DepExe", driverName, printerName, program)) program.clear();
    return program;
}

int GetInkTankType(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out)
{
    TraceScope trace(L"GetInkTankType() : start");
    out.clear();
    trace.Print(L"psRegKey = %#x, lpTarget = %#x, dwType = %d\n",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(valueName)),
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name.c_str())), kind);
    if (!valueName || name.empty()) return 0;
    CDatReader reader;
    const bool loaded = kind == kParamPrinterName  ? reader.LoadByPrinter(name)
                        : kind == kParamDriverName ? reader.LoadByDriver(name)
                                                   : false;
    const std::wstring orderKey = loaded ? DriverKeyPath(reader.DriverName()) : std::wstring();
    trace.Print(L"szOrderReg = %s\n", orderKey.c_str());
    if (loaded) out = reader.GetPrivateRegString(orderKey + L"\\InkOrder", valueName);
    if (out.empty() || !FitsPathBuffer(out)) {
        out.clear();
        trace.Print(L"error : %d\n", static_cast<int>(::GetLastError()));
        trace.Print(L"can't query value resigtry. (%s)\n", valueName);
        return 0;
    }
    trace.Print(L"Exit GetInkTankType sInkTankType = %s\n", out.c_str());
    return 1;
}

int GetNewInkOrderURL(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out)
{
    TraceScope trace(L"GetNewInkOrderURL() : start");
    return ReadOrderingAddress(trace, valueName, name, kind, out);
}

int GetSmrtVendiIntroURL(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out)
{
    TraceScope trace(L"GetSmrtVendiIntroURL() : start");
    return ReadOrderingAddress(trace, valueName, name, kind, out);
}

} // namespace vig::order
