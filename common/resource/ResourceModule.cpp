/*
 * Holds two process-wide module handles, one for resources and one for bitmaps, each swapped
 * atomically so that a caller can restore the previous one. The atomics protect only the handle
 * values; whoever set a module must keep it loaded while it is current.
 */
#include "resource/ResourceModule.h"

#include <atomic>

namespace vig {

namespace {

std::atomic<HMODULE> g_hResourceModule{nullptr};
std::atomic<HMODULE> g_hBitmapModule{nullptr};

} // namespace

// The address of a variable in this module identifies the module. The reference count is left
// unchanged, so the handle must not be freed.
HMODULE OwnModule() noexcept
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<const wchar_t*>(&g_hResourceModule), &module);
    return module;
}

HMODULE SetCurrentResourceModule(HMODULE module) noexcept { return g_hResourceModule.exchange(module); }

HMODULE CurrentResourceModule() noexcept
{
    const HMODULE module = g_hResourceModule.load();
    return module ? module : OwnModule();
}

HMODULE SetCurrentBitmapModule(HMODULE module) noexcept { return g_hBitmapModule.exchange(module); }

HMODULE CurrentBitmapModule() noexcept { return g_hBitmapModule.load(); }

UniqueModule LoadResourceModule(const std::wstring& path)
{
    if (path.empty()) return UniqueModule();
    return UniqueModule(
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

} // namespace vig
