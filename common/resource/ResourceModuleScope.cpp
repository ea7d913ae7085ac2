#include "resource/ResourceModuleScope.h"

#include "resource/ResourceModule.h"

namespace vig {

ResourceModuleScope::ResourceModuleScope(const std::wstring& path) : m_module(LoadResourceModule(path))
{
    if (m_module) m_hPrevious = SetCurrentResourceModule(m_module.Get());
}

ResourceModuleScope::~ResourceModuleScope()
{
    // The previous module is current again before this one is freed.
    if (m_module) SetCurrentResourceModule(m_hPrevious);
}

} // namespace vig
