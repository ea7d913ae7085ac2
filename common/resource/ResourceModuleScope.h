#pragma once
// A driver module made the current resource module (or the current bitmap module) for one scope:
// loaded for its resources, current while the scope lasts, then the previous module is current
// again and this one is freed.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

class ResourceModuleScope {
public:
    // Which of the current modules the scope's module becomes.
    enum class Role { kResources, kBitmaps };

    // Loads `path` (LoadResourceModule) and makes it current when it loads.
    explicit ResourceModuleScope(const std::wstring& path, Role role = Role::kResources);
    ~ResourceModuleScope();
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

    bool IsLoaded() const noexcept { return m_hModule.IsValid(); }
    HMODULE Module() const noexcept { return m_hModule.Get(); }

private:
    HMODULE MakeCurrent(HMODULE module) const noexcept;

    UniqueModule m_hModule;
    Role m_Role;
    HMODULE m_hPrevious = nullptr;
};

} // namespace vig
