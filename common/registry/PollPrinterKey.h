#pragma once
// The printer's key as one status poll uses it. With the session's cache the key (and the one
// sub-key a poll reads) stays open from poll to poll; a use that fails on such a kept key, which
// another process may have deleted since, is made once more on the key searched for anew, so a key
// removed or recreated between polls is found again. (A key's "Name" is written only when the key
// is made; a printer's key is given up only by deleting it.) Without a cache, or while tracing is on,
// each lookup (each reader or writer of the key) searches the list and opens the key anew, as a
// lookup by name does, so the log shows each search as it always has.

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

    enum class UseResult {
        kDone,
        kNoKey,    // the printer has no key
        kNotDone,  // the key could not be opened, or `use` failed on it
        kNoSubKey, // the sub-key could not be opened, or `use` failed on it
    };

    // Starts one reader's or writer's use of the key: unless the key is kept, the next use searches
    // for it anew.
    void Lookup();

    // Calls `use(RegistryKey&)`, true when it succeeded, on the printer's key.
    template <typename Use>
    UseResult With(Use use)
    {
        std::shared_ptr<RegistryKey> key;
        bool kept = false;
        UseResult result = Open(key, kept);
        if (result != UseResult::kDone) return result;
        if (use(*key)) return UseResult::kDone;
        if (!kept) return UseResult::kNotDone;
        m_pCache->Forget(key);
        result = Open(key, kept);
        if (result != UseResult::kDone) return result;
        return use(*key) ? UseResult::kDone : UseResult::kNotDone;
    }

    // Calls `use(const RegistryKey&)`, true when it succeeded, on the sub-key `name` of the
    // printer's key (the one of the last use, else opened first), opened for reading.
    template <typename Use>
    UseResult WithSubKey(const std::wstring& name, Use use)
    {
        std::shared_ptr<RegistryKey> subKey;
        bool kept = false;
        UseResult result = OpenSubKey(name, subKey, kept);
        if (result != UseResult::kDone) return result;
        if (use(*subKey)) return UseResult::kDone;
        if (!kept) return UseResult::kNoSubKey;
        m_pCache->KeepSubKey(m_pKey, name, nullptr);
        result = OpenSubKey(name, subKey, kept);
        if (result != UseResult::kDone) return result;
        return use(*subKey) ? UseResult::kDone : UseResult::kNoSubKey;
    }

private:
    bool Keeps() const;
    // The key, from the cache (`kept`) or searched for and opened.
    UseResult Open(std::shared_ptr<RegistryKey>& key, bool& kept);
    UseResult OpenSubKey(const std::wstring& name, std::shared_ptr<RegistryKey>& subKey, bool& kept);

    PrinterKeyTarget m_Target;
    REGSAM m_samAccess;
    PrinterKeyCache* m_pCache;
    std::shared_ptr<RegistryKey> m_pKey; // the key of the last use
};

} // namespace vig
