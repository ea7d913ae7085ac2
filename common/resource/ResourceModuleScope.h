#pragma once
// A driver resource (or bitmap) module made the current one for one scope: loaded for its resources,
// current while the scope lasts, then the previous module is current again and this one is freed.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

class ResourceModuleScope {
public:
    // Which current module the scope sets: the texts' and dialogs', or the pictures'.
    enum class Role { kResources, kBitmaps };

    // Loads `path` (LoadResourceModule) and makes it current when it loads.
    explicit ResourceModuleScope(const std::wstring& path, Role role = Role::kResources);
    ~ResourceModuleScope();
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

    bool IsLoaded() const noexcept { return m_hModule.IsValid(); }
    HMODULE Module() const noexcept { return m_hModule.Get(); }

private:
    UniqueModule m_hModule;
    HMODULE m_hPrevious = nullptr;
    Role m_Role;
};

} // namespace vig
