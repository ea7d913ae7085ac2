#include "registry/PrinterStatusStore.h"

#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr wchar_t kStatusValue[] = L"Status";
constexpr wchar_t kChannelValue[] = L"Channel";
constexpr wchar_t kComStatusValue[] = L"ComStatus";

// Writes to the existing key: a key deleted since it was found is not brought back without its
// "Name".
template <typename Write>
int WriteToPrinterKey(CPollPrinterKey& printerKey, Write write)
{
    printerKey.Lookup();
    switch (printerKey.With(write)) {
    case CPollPrinterKey::UseResult::kDone: return kStoreDone;
    case CPollPrinterKey::UseResult::kNoKey: return kStoreNoKey;
    default: return kStoreKeyNotOpened;
    }
}

} // namespace

int StorePrinterStatus(CPollPrinterKey& printerKey, const BYTE* status, DWORD size, DWORD channel)
{
    TraceScope trace(L"StorePrinterStatus");
    const int result = WriteToPrinterKey(printerKey, [&](RegistryKey& key) {
        return key.WriteBinary(kStatusValue, status, size) && key.WriteNumber(kChannelValue, channel);
    });
    trace.Print(L"Size : %u, Channel : 0x%x, Result : %d\n", static_cast<unsigned>(size),
                static_cast<unsigned>(channel), result);
    return result;
}

int StorePrinterStatus(const std::wstring& printerName, const std::wstring& portName, const BYTE* status, DWORD size,
                       DWORD channel)
{
    CPollPrinterKey key(printerName, portName, KEY_ALL_ACCESS);
    return StorePrinterStatus(key, status, size, channel);
}

int StoreComStatus(CPollPrinterKey& printerKey, DWORD value)
{
    TraceScope trace(L"StoreComStatus");
    const int result =
        WriteToPrinterKey(printerKey, [&](RegistryKey& key) { return key.WriteNumber(kComStatusValue, value); });
    trace.Print(L"ComStatus : %u, Result : %d\n", static_cast<unsigned>(value), result);
    return result;
}

int StoreComStatus(const std::wstring& printerName, const std::wstring& portName, DWORD value)
{
    CPollPrinterKey key(printerName, portName, KEY_ALL_ACCESS);
    return StoreComStatus(key, value);
}

DWORD ReadComStatus(CPollPrinterKey& printerKey)
{
    DWORD value = 0;
    const auto read = [&](const RegistryKey& key) {
        bool deleted = false;
        value = key.ReadNumber(kComStatusValue, kComStatusMissing, deleted);
        return !deleted;
    };
    printerKey.Lookup();
    return printerKey.With(read) == CPollPrinterKey::UseResult::kDone ? value : 1;
}

DWORD ReadComStatus(const std::wstring& printerName, const std::wstring& portName)
{
    CPollPrinterKey key(printerName, portName, KEY_READ);
    return ReadComStatus(key);
}

} // namespace vig
