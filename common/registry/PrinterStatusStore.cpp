/*
 * Stores and reads a printer's last status in its key under HKEY_CURRENT_USER. The two writers
 * pass a lambda to one helper, which finds the key, opens it and turns the outcome into a kStore
 * code; the reader does its own lookup and opens with read access. Nothing is cached between
 * calls, so each one finds the key afresh.
 */
#include "registry/PrinterStatusStore.h"

#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr wchar_t kStatusValue[] = L"Status";
constexpr wchar_t kChannelValue[] = L"Channel";
constexpr wchar_t kComStatusValue[] = L"ComStatus";

// Opens the existing key for writing: a key deleted since it was found is not brought back without
// its "Name".
template <typename Write>
int WriteToPrinterKey(const std::wstring& printerName, const std::wstring& portName, Write write)
{
    std::wstring path;
    if (!FindPrinterKey(printerName, portName, path)) return kStoreNoKey;
    RegistryKey key(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
    // A write that fails on an open key is reported as kStoreKeyNotOpened too.
    if (!key.Open() || !write(key)) return kStoreKeyNotOpened;
    return kStoreDone;
}

} // namespace

int StorePrinterStatus(const std::wstring& printerName, const std::wstring& portName, const BYTE* status,
                       DWORD size, DWORD channel)
{
    TraceScope trace(L"StorePrinterStatus");
    const int result = WriteToPrinterKey(printerName, portName, [&](RegistryKey& key) {
        // "Channel" is written only after "Status" succeeded, so a failed "Status" leaves the old
        // channel in place.
        return key.WriteBinary(kStatusValue, status, size) && key.WriteNumber(kChannelValue, channel);
    });
    trace.Print(L"Size : %u, Channel : 0x%x, Result : %d\n", static_cast<unsigned>(size),
                static_cast<unsigned>(channel), result);
    return result;
}

int StoreComStatus(const std::wstring& printerName, const std::wstring& portName, DWORD value)
{
    TraceScope trace(L"StoreComStatus");
    const int result = WriteToPrinterKey(printerName, portName,
                                         [&](RegistryKey& key) { return key.WriteNumber(kComStatusValue, value); });
    trace.Print(L"ComStatus : %u, Result : %d\n", static_cast<unsigned>(value), result);
    return result;
}

DWORD ReadComStatus(const std::wstring& printerName, const std::wstring& portName)
{
    std::wstring path;
    if (!FindPrinterKey(printerName, portName, path)) return 1;
    RegistryKey key(HKEY_CURRENT_USER, path);
    if (!key.Open()) return 1;
    // A stored value that is not exactly 4 bytes long also reads as kComStatusMissing.
    return key.ReadNumber(kComStatusValue, kComStatusMissing);
}

} // namespace vig
