#pragma once
// The printer's key as one status poll uses it: opened once for all its reads and writes. With a
// cache it is opened by the path remembered from an earlier poll while the key there still names
// the printer, and searched for (and remembered) otherwise, so a key removed or recreated between
// polls is found again. Without a cache, or while tracing is on, every Open searches the list and
// opens the key anew, as a lookup by name does, so the log shows each search as it always has.

#include "registry/PrinterKeyCache.h"
#include "registry/PrinterKeyPaths.h"
#include "registry/RegistryKey.h"

#include <windows.h>

#include <memory>
#include <string>

namespace vig {

class CPollPrinterKey {
public:
    CPollPrinterKey(const std::wstring& printerName, const std::wstring& portName, REGSAM access,
                    PrinterKeyCache* cache = nullptr);

    // The open key, or null: `found` tells whether the printer has a key at all (null with `found`
    // set: the key exists but could not be opened).
    RegistryKey* Open(bool& found);
    RegistryKey* Open()
    {
        bool found = false;
        return Open(found);
    }

private:
    bool OpenRemembered();
    bool Search(bool& found);

    PrinterKeyTarget m_Target;
    REGSAM m_samAccess;
    PrinterKeyCache* m_pCache;
    std::unique_ptr<RegistryKey> m_pKey; // the key of the last Open, when it succeeded
};

} // namespace vig
