#pragma once
// The last status of a printer in its key: the raw reply ("Status", "Channel") and the communication
// state ("ComStatus"). The key is the printer's, or the port's when the printer name is empty.

#include "registry/ComStatus.h"
#include "registry/PollPrinterKey.h"

#include <windows.h>

#include <string>

namespace vig {

enum : int {
    kStoreDone = 0,
    kStoreNoKey = 1,
    kStoreKeyNotOpened = 2,
};

// Writes the reply as the binary "Status" and its channel as "Channel".
int StorePrinterStatus(const std::wstring& printerName, const std::wstring& portName, const BYTE* status,
                       DWORD size, DWORD channel);
int StoreComStatus(const std::wstring& printerName, const std::wstring& portName, DWORD value);
// The same in the key of a poll (opened for all access).
int StorePrinterStatus(CPollPrinterKey& printerKey, const BYTE* status, DWORD size, DWORD channel);
int StoreComStatus(CPollPrinterKey& printerKey, DWORD value);

inline constexpr DWORD kComStatusMissing = kComTaken;
// The stored "ComStatus"; 2 when the value is missing, 1 when the printer has no key (the same number
// as the state "a reply was read and stored").
DWORD ReadComStatus(const std::wstring& printerName, const std::wstring& portName);
DWORD ReadComStatus(CPollPrinterKey& printerKey);

} // namespace vig
