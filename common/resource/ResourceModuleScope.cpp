#include "resource/ResourceModuleScope.h"

#include "resource/ResourceModule.h"

namespace vig {

ResourceModuleScope::ResourceModuleScope(const std::wstring& path, Role role)
    : m_hModule(LoadResourceModule(path)), m_Role(role)
{
    if (m_hModule) m_hPrevious = MakeCurrent(m_hModule.Get());
}

ResourceModuleScope::~ResourceModuleScope()
{
    // The previous module is current again before this one is freed.
    if (m_hModule) MakeCurrent(m_hPrevious);
}

HMODULE ResourceModuleScope::MakeCurrent(HMODULE module) const noexcept
{
    return m_Role == Role::kBitmaps ? SetCurrentBitmapModule(module) : SetCurrentResourceModule(module);
}

} // namespace vig
