#include "resource/ResourceModuleScope.h"

#include "resource/ResourceModule.h"

namespace vig {

namespace {

HMODULE SetCurrent(ResourceModuleScope::Role role, HMODULE module) noexcept
{
    return role == ResourceModuleScope::Role::kBitmaps ? SetCurrentBitmapModule(module)
                                                       : SetCurrentResourceModule(module);
}

} // namespace

ResourceModuleScope::ResourceModuleScope(const std::wstring& path, Role role)
    : m_hModule(LoadResourceModule(path)), m_Role(role)
{
    if (m_hModule) m_hPrevious = SetCurrent(m_Role, m_hModule.Get());
}

ResourceModuleScope::~ResourceModuleScope()
{
    // The previous module is current again before this one is freed.
    if (m_hModule) SetCurrent(m_Role, m_hPrevious);
}

} // namespace vig
