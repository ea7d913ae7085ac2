#include "registry/PrinterKeyCache.h"

namespace vig {

std::wstring PrinterKeyCache::PathOf(const PrinterKeyTarget& target) const
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (m_szPath.empty() || target.network != m_Target.network || target.name != m_Target.name) return {};
    return m_szPath;
}

void PrinterKeyCache::Remember(const PrinterKeyTarget& target, const std::wstring& path)
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    m_Target = target;
    m_szPath = path;
}

void PrinterKeyCache::Forget()
{
    const std::lock_guard<std::mutex> lock(m_Lock);
    m_szPath.clear();
}

} // namespace vig
