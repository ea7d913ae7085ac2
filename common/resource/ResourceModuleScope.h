#pragma once
// A driver resource module made the current one for one scope: loaded for its resources, current
// while the scope lasts, then the previous module is current again and this one is freed.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

class ResourceModuleScope {
public:
    // Loads `path` (LoadResourceModule) and makes it current when it loads.
    explicit ResourceModuleScope(const std::wstring& path);
    ~ResourceModuleScope();
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

    bool IsLoaded() const noexcept { return m_hModule.IsValid(); }
    HMODULE Module() const noexcept { return m_hModule.Get(); }

private:
    UniqueModule m_hModule;
    HMODULE m_hPrevious = nullptr;
};

} // namespace vig
