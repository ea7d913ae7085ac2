/*
 * Supplies a poll's printer key from the session's cache, or by searching the printer list and
 * opening what it finds. The key last handed out stays in `m_pKey`, and sub-keys are opened and
 * cached relative to it. Whether the cache applies is asked afresh at each step, so switching
 * tracing on takes effect on a living object.
 */
#include "registry/PollPrinterKey.h"

#include "registry/PrinterKeyLookup.h"
#include "trace/TraceScope.h"

namespace vig {

CPollPrinterKey::CPollPrinterKey(const std::wstring& printerName, const std::wstring& portName, REGSAM access,
                                 PrinterKeyCache* cache)
    : m_Target(ChoosePrinterKeyTarget(printerName, portName)), m_samAccess(access), m_pCache(cache)
{
}

bool CPollPrinterKey::Keeps() const { return m_pCache && !TraceScope::IsOn(); }

void CPollPrinterKey::Lookup()
{
    if (!Keeps()) m_pKey.reset();
}

CPollPrinterKey::UseResult CPollPrinterKey::Open(std::shared_ptr<RegistryKey>& key, bool& kept)
{
    kept = false;
    if (Keeps()) {
        if (std::shared_ptr<RegistryKey> cached = m_pCache->KeyOf(m_Target)) {
            kept = true;
            // `m_pKey` must follow the cached key, because the cache matches sub-keys by the
            // identity of their parent.
            key = m_pKey = std::move(cached);
            return UseResult::kDone;
        }
    } else if (m_pKey) {
        // Without the cache, uses after one Lookup() share the key that the first of them opened.
        key = m_pKey;
        return UseResult::kDone;
    }
    // Dropped first, so a failed search or open leaves no old key for a later sub-key use.
    m_pKey.reset();
    std::wstring path;
    if (GetTargetPrnKey(m_Target.name, m_Target.network, path) != kTargetFound) return UseResult::kNoKey;
    auto opened = std::make_shared<RegistryKey>(HKEY_CURRENT_USER, path, m_samAccess);
    if (!opened->Open()) return UseResult::kNotDone;
    if (Keeps()) m_pCache->Keep(m_Target, opened);
    key = m_pKey = std::move(opened);
    return UseResult::kDone;
}

CPollPrinterKey::UseResult CPollPrinterKey::OpenSubKey(const std::wstring& name, std::shared_ptr<RegistryKey>& subKey,
                                                       bool& kept)
{
    kept = false;
    if (!m_pKey) {
        std::shared_ptr<RegistryKey> key;
        bool keyKept = false;
        if (const UseResult result = Open(key, keyKept); result != UseResult::kDone) return result;
    }
    if (Keeps()) {
        if (std::shared_ptr<RegistryKey> cached = m_pCache->SubKeyOf(m_pKey, name)) {
            kept = true;
            subKey = std::move(cached);
            return UseResult::kDone;
        }
    }
    auto opened = std::make_shared<RegistryKey>(m_pKey->Handle(), name, KEY_READ);
    if (!opened->Open()) return UseResult::kNoSubKey;
    // The cache ignores this when another thread has replaced the parent meanwhile; the caller
    // still gets its sub-key.
    if (Keeps()) m_pCache->KeepSubKey(m_pKey, name, opened);
    subKey = std::move(opened);
    return UseResult::kDone;
}

} // namespace vig
