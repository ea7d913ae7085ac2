#include "resource/ResourceModuleScope.h"

#include "resource/ResourceModule.h"

namespace vig {

ResourceModuleScope::ResourceModuleScope(const std::wstring& path) : m_hModule(LoadResourceModule(path))
{
    if (m_hModule) m_hPrevious = SetCurrentResourceModule(m_hModule.Get());
}

ResourceModuleScope::~ResourceModuleScope()
{
    // The previous module is current again before this one is freed.
    if (m_hModule) SetCurrentResourceModule(m_hPrevious);
}

} // namespace vig
