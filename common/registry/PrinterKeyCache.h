#pragma once
// The key of a session's printer kept open from one status poll to the next, with one sub-key of
// it, so that a poll neither searches the printer list nor opens the key. A kept key may have been
// deleted by another process since: its users find that out from their reads and writes and have
// the key searched for anew (CPollPrinterKey). Safe across threads.

#include "registry/PrinterKeyPaths.h"
#include "registry/RegistryKey.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace vig {

class PrinterKeyCache {
public:
    // The key kept for `target`; null when there is none.
    std::shared_ptr<RegistryKey> KeyOf(const PrinterKeyTarget& target) const;
    // Keeps `key` for `target`, in place of any key kept before (and its sub-key).
    void Keep(const PrinterKeyTarget& target, std::shared_ptr<RegistryKey> key);
    // The sub-key `name` kept for the kept key `of`; null when there is none.
    std::shared_ptr<RegistryKey> SubKeyOf(const std::shared_ptr<RegistryKey>& of, const std::wstring& name) const;
    // Keeps `subKey` as the sub-key `name` of `of`, while `of` is the kept key.
    void KeepSubKey(const std::shared_ptr<RegistryKey>& of, const std::wstring& name,
                    std::shared_ptr<RegistryKey> subKey);
    // Forgets `key` (and its sub-key) when it is the one kept.
    void Forget(const std::shared_ptr<RegistryKey>& key);

private:
    mutable std::mutex m_Lock;
    PrinterKeyTarget m_Target;
    std::shared_ptr<RegistryKey> m_pKey;
    std::wstring m_szSubKeyName;
    std::shared_ptr<RegistryKey> m_pSubKey;
};

} // namespace vig
