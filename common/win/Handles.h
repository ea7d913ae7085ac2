#pragma once
// Owners of Windows handles: one small type per kind, each closing its handle exactly once.

#include <windows.h>
#include <winspool.h>

#include <utility>

namespace vig {

template <typename T, typename Traits>
class UniqueResource {
public:
    UniqueResource() noexcept = default;
    explicit UniqueResource(T value) noexcept : m_Value(value) {}
    ~UniqueResource() { Reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : m_Value(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    T Get() const noexcept { return m_Value; }
    bool IsValid() const noexcept { return Traits::IsValid(m_Value); }
    explicit operator bool() const noexcept { return IsValid(); }

    T Release() noexcept { return std::exchange(m_Value, Traits::Invalid()); }
    void Reset(T value = Traits::Invalid()) noexcept
    {
        if (Traits::IsValid(m_Value)) Traits::Close(m_Value);
        m_Value = value;
    }
    // For out-parameters of creating functions: closes what is held first.
    T* Put() noexcept
    {
        Reset();
        return &m_Value;
    }

private:
    T m_Value = Traits::Invalid();
};

struct KernelHandleTraits {
    static HANDLE Invalid() noexcept { return nullptr; }
    static bool IsValid(HANDLE h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) noexcept { ::CloseHandle(h); }
};

struct ModuleTraits {
    static HMODULE Invalid() noexcept { return nullptr; }
    static bool IsValid(HMODULE h) noexcept { return h != nullptr; }
    static void Close(HMODULE h) noexcept { ::FreeLibrary(h); }
};

struct RegKeyTraits {
    static HKEY Invalid() noexcept { return nullptr; }
    static bool IsValid(HKEY h) noexcept { return h != nullptr; }
    static void Close(HKEY h) noexcept { ::RegCloseKey(h); }
};

struct PrinterTraits {
    static HANDLE Invalid() noexcept { return nullptr; }
    static bool IsValid(HANDLE h) noexcept { return h != nullptr; }
    static void Close(HANDLE h) noexcept { ::ClosePrinter(h); }
};

struct WindowTraits {
    static HWND Invalid() noexcept { return nullptr; }
    static bool IsValid(HWND h) noexcept { return h != nullptr; }
    static void Close(HWND h) noexcept { ::DestroyWindow(h); }
};

// Only for icons this code created or loaded unshared: icons from LoadIcon or LR_SHARED belong to
// the system.
struct IconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static bool IsValid(HICON h) noexcept { return h != nullptr; }
    static void Close(HICON h) noexcept { ::DestroyIcon(h); }
};

// Pens, brushes, fonts, bitmaps, regions and palettes; deleting one that is still selected into a
// device context fails, so a selection (SelectedObject.h) must end before its owner does.
template <typename T>
struct GdiObjectTraits {
    static T Invalid() noexcept { return nullptr; }
    static bool IsValid(T h) noexcept { return h != nullptr; }
    static void Close(T h) noexcept { ::DeleteObject(h); }
};

struct MenuTraits {
    static HMENU Invalid() noexcept { return nullptr; }
    static bool IsValid(HMENU h) noexcept { return h != nullptr; }
    static void Close(HMENU h) noexcept { ::DestroyMenu(h); }
};

struct GlobalMemoryTraits {
    static HGLOBAL Invalid() noexcept { return nullptr; }
    static bool IsValid(HGLOBAL h) noexcept { return h != nullptr; }
    static void Close(HGLOBAL h) noexcept { ::GlobalFree(h); }
};

// Device contexts this code created (CreateCompatibleDC, CreateDC); those of GetDC and BeginPaint
// are given back by their own scopes.
struct CreatedDcTraits {
    static HDC Invalid() noexcept { return nullptr; }
    static bool IsValid(HDC h) noexcept { return h != nullptr; }
    static void Close(HDC h) noexcept { ::DeleteDC(h); }
};

// Views of file mappings (MapViewOfFile).
struct MappedViewTraits {
    static void* Invalid() noexcept { return nullptr; }
    static bool IsValid(void* p) noexcept { return p != nullptr; }
    static void Close(void* p) noexcept { ::UnmapViewOfFile(p); }
};

// Desktops this code created or opened (CreateDesktop, OpenDesktop).
struct DesktopTraits {
    static HDESK Invalid() noexcept { return nullptr; }
    static bool IsValid(HDESK h) noexcept { return h != nullptr; }
    static void Close(HDESK h) noexcept { ::CloseDesktop(h); }
};

using UniqueHandle = UniqueResource<HANDLE, KernelHandleTraits>;
using UniqueModule = UniqueResource<HMODULE, ModuleTraits>;
using UniqueRegKey = UniqueResource<HKEY, RegKeyTraits>;
using UniquePrinter = UniqueResource<HANDLE, PrinterTraits>;
using UniqueWindow = UniqueResource<HWND, WindowTraits>;
using UniqueIcon = UniqueResource<HICON, IconTraits>;
using UniqueBitmap = UniqueResource<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueResource<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueFont = UniqueResource<HFONT, GdiObjectTraits<HFONT>>;
using UniquePen = UniqueResource<HPEN, GdiObjectTraits<HPEN>>;
using UniqueRegion = UniqueResource<HRGN, GdiObjectTraits<HRGN>>;
using UniquePalette = UniqueResource<HPALETTE, GdiObjectTraits<HPALETTE>>;
using UniqueMenu = UniqueResource<HMENU, MenuTraits>;
using UniqueGlobal = UniqueResource<HGLOBAL, GlobalMemoryTraits>;
using UniqueDc = UniqueResource<HDC, CreatedDcTraits>;
using UniqueMappedView = UniqueResource<void*, MappedViewTraits>;
using UniqueDesktop = UniqueResource<HDESK, DesktopTraits>;

} // namespace vig
