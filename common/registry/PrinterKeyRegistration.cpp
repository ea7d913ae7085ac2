#include "registry/PrinterKeyRegistration.h"

#include "registry/PrinterKeyCleanup.h"
#include "registry/PrinterKeyListLock.h"
#include "registry/PrinterKeySettings.h"
#include "registry/PrnDllPath.h"
#include "registry/RegistryKey.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <climits>
#include <cwchar>

namespace vig {

namespace {

using PrSetRegDefaultValueFunction = DWORD(WINAPI*)(LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName,
                                                    LPCWSTR modelId, LPCWSTR datFileName);

// The sub-key of one list: "%s\P%016d".
bool FormatKeyPath(const wchar_t* listPath, int index, std::wstring& path)
{
    wchar_t buffer[kMaxPathChars];
    const int written = std::swprintf(buffer, kMaxPathChars, L"%ls\\P%016d", listPath, index);
    // Index 12 gives "P0000000000000012" below the list. swprintf returns a negative number when
    // the buffer is too small, so a cut path is never used.
    if (written <= 0 || static_cast<std::size_t>(written) >= kMaxPathChars) return false;
    path.assign(buffer, static_cast<std::size_t>(written));
    return true;
}

int CreateFirstFreeKey(const PrinterKeyTarget& target, std::wstring& path, TraceScope& trace)
{
    const wchar_t* listPath = PrinterListPath(target.network);
    RegistryKey list(HKEY_CURRENT_USER, listPath);
    if (!list.Open(true)) return kKeyListNotOpened;
    for (int index = 0; index < INT_MAX; ++index) {
        std::wstring keyPath;
        if (!FormatKeyPath(listPath, index, keyPath)) return kKeyPathNotFormatted;
        RegistryKey key(HKEY_CURRENT_USER, keyPath);
        // Opening with creation both tests and claims a number: if keys 0 and 1 exist, they open
        // without being created, and index 2 becomes the new key.
        if (!key.Open(true)) return kKeyNotCreated;
        if (!key.WasCreated()) continue; // somebody's key, or a gap that is not one
        trace.Print(L"Created : %s\n", keyPath.c_str());
        // Written before the other values, as CleanUpPrinterKeys deletes keys that have no name.
        if (!key.WriteString(kPrinterNameValue, target.name)) return kKeyNameNotWritten;
        if (!FitsPathBuffer(keyPath)) return kKeyPathTooLong;
        // Set only from here on, so the earlier failures leave `path` empty, while a failed
        // read-back below still returns it.
        path = keyPath;
        key.WriteNumber(kSettingValue, kSettingInUse);
        key.WriteNumber(kTimerValue, kDefaultTimer);
        // The results of the two writes are not looked at; reading "Setting" back is what decides
        // whether the registration holds.
        return key.ReadNumber(kSettingValue) == kSettingInUse ? kKeyCreated : kKeySettingNotZero;
    }
    return kKeyNotCreated;
}

} // namespace

int CreatePrinterKey(const PrinterKeyTarget& target, std::wstring& path)
{
    TraceScope trace(L"CreatePrinterKey");
    path.clear();
    PrinterKeyListLock lock;
    if (!lock.IsHeld()) trace.Print(L"Warning : printer lists not locked\n");
    // The result is only traced. On first use the local list is missing and the clean-up gives -1,
    // yet CreateFirstFreeKey then creates the list it needs.
    trace.Print(L"CleanUpPrinterKeys : %d\n", CleanUpPrinterKeys());
    const int result = CreateFirstFreeKey(target, path, trace);
    trace.Print(L"Result : %d\n", result);
    return result;
}

int ApplyPrnDllDefaults(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId)
{
    TraceScope trace(L"ApplyPrnDllDefaults");
    PrinterSummary summary;
    QueryPrinterSummary(printerName, summary);
    std::wstring path;
    if (!GetPrnDllPath({summary.driverName, modelId, printerName}, path)) return kPrnDllNotLoaded;
    UniqueModule library(LoadLibraryFromPath(path));
    if (!library) {
        trace.Print(L"LoadLibrary error : %s\n", path.c_str());
        return kPrnDllNotLoaded;
    }
    const auto setDefaults = ProcAddress<PrSetRegDefaultValueFunction>(library.Get(), "PrSetRegDefaultValue");
    if (!setDefaults) return kPrnDllExportMissing;
    trace.Print(L"Before: PrSetRegDefaultValue\n");
    const auto result = static_cast<int>(setDefaults(printerName.c_str(), summary.driverName.c_str(),
                                                     portName.c_str(), modelId.c_str(), nullptr));
    trace.Print(L"After: PrSetRegDefaultValue : %d\n", result);
    return result;
}

} // namespace vig
