/*
 * Holds one printer key and at most one of its sub-keys for several threads, under one mutex.
 * Callers share ownership, so a key replaced or forgotten here stays open until its last user lets
 * go. Sub-key calls name their parent by pointer, which keeps a sub-key of an earlier key from
 * being paired with the present one.
 */
#include "registry/PrinterKeyCache.h"

namespace vig {

std::shared_ptr<RegistryKey> PrinterKeyCache::KeyOf(const PrinterKeyTarget& target) const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_pKey || target.network != m_Target.network || target.name != m_Target.name) return nullptr;
    return m_pKey;
}

void PrinterKeyCache::Keep(const PrinterKeyTarget& target, std::shared_ptr<RegistryKey> key)
{
    std::shared_ptr<RegistryKey> oldKey, oldSubKey; // closed outside the lock
    const std::lock_guard<std::mutex> lock(m_Lock);
    m_Target = target;
    oldKey = std::exchange(m_pKey, std::move(key));
    oldSubKey = std::exchange(m_pSubKey, nullptr);
    m_szSubKeyName.clear();
}

std::shared_ptr<RegistryKey> PrinterKeyCache::SubKeyOf(const std::shared_ptr<RegistryKey>& of,
                                                      const std::wstring& name) const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!of || of != m_pKey || name != m_szSubKeyName) return nullptr;
    return m_pSubKey;
}

void PrinterKeyCache::KeepSubKey(const std::shared_ptr<RegistryKey>& of, const std::wstring& name,
                                 std::shared_ptr<RegistryKey> subKey)
{
    // Declared before the guard, so it is destroyed after the mutex is released.
    std::shared_ptr<RegistryKey> old;
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!of || of != m_pKey) return;
    // A null `subKey` drops just the sub-key and leaves the parent kept.
    old = std::exchange(m_pSubKey, std::move(subKey));
    m_szSubKeyName = name;
}

void PrinterKeyCache::Forget(const std::shared_ptr<RegistryKey>& key)
{
    std::shared_ptr<RegistryKey> oldKey, oldSubKey;
    const std::lock_guard<std::mutex> lock(m_Lock);
    // A key that another thread has already replaced leaves the newer one alone.
    if (!key || key != m_pKey) return;
    oldKey = std::exchange(m_pKey, nullptr);
    oldSubKey = std::exchange(m_pSubKey, nullptr);
    m_szSubKeyName.clear();
}

} // namespace vig
