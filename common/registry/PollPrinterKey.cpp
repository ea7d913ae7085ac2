#include "registry/PollPrinterKey.h"

#include "registry/PrinterKeyLookup.h"
#include "trace/TraceScope.h"

namespace vig {

CPollPrinterKey::CPollPrinterKey(const std::wstring& printerName, const std::wstring& portName, REGSAM access,
                                 PrinterKeyCache* cache)
    : m_Target(ChoosePrinterKeyTarget(printerName, portName)), m_samAccess(access), m_pCache(cache)
{
}

RegistryKey* CPollPrinterKey::Open(bool& found)
{
    const bool reuse = m_pCache && !TraceScope::IsOn();
    if (reuse && m_pKey) {
        found = true;
        return m_pKey.get();
    }
    m_pKey.reset();
    if (reuse && OpenRemembered()) {
        found = true;
        return m_pKey.get();
    }
    return Search(found) ? m_pKey.get() : nullptr;
}

bool CPollPrinterKey::OpenRemembered()
{
    const std::wstring path = m_pCache->PathOf(m_Target);
    if (path.empty()) return false;
    auto key = std::make_unique<RegistryKey>(HKEY_CURRENT_USER, path, m_samAccess);
    // Another printer's key may have taken the place of a removed one.
    if (!key->Open() || !NamesPrinter(*key, m_Target.name)) {
        m_pCache->Forget();
        return false;
    }
    m_pKey = std::move(key);
    return true;
}

bool CPollPrinterKey::Search(bool& found)
{
    std::wstring path;
    found = GetTargetPrnKey(m_Target.name, m_Target.network, path) == kTargetFound;
    if (!found) {
        if (m_pCache) m_pCache->Forget();
        return false;
    }
    if (m_pCache) m_pCache->Remember(m_Target, path);
    auto key = std::make_unique<RegistryKey>(HKEY_CURRENT_USER, path, m_samAccess);
    if (!key->Open()) return false;
    m_pKey = std::move(key);
    return true;
}

} // namespace vig
