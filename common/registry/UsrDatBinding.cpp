#include "registry/UsrDatBinding.h"

#include "trace/TraceScope.h"
#include "win/CCsLock.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"


namespace vig {

namespace {

#if defined(_WIN64)
constexpr wchar_t kLibraryKey[] = L"USRDAT0164";
constexpr wchar_t kDefaultLibrary[] = L"USRDAT64.DLL";
#else
constexpr wchar_t kLibraryKey[] = L"USRDAT01";
constexpr wchar_t kDefaultLibrary[] = L"USRDAT32.DLL";
#endif

using OpenKeyFunction = LONG(WINAPI*)(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY handle);
using QueryValueFunction = LONG(WINAPI*)(HKEY handle, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                         LPDWORD size);
using CloseKeyFunction = LONG(WINAPI*)(HKEY handle);

class UsrDatLibrary final : public RegistryRoute {
public:
    // Null when the file does not load or an ordinal is missing.
    static std::shared_ptr<UsrDatLibrary> Load(const std::wstring& path, TraceScope& trace)
    {
        UniqueModule module(LoadLibraryFromPath(path));
        if (!module) {
            trace.Print(L"LoadLibrary error : %s\n", path.c_str());
            return nullptr;
        }
        for (int ordinal = 1; ordinal <= kUsrDatOrdinalCount; ++ordinal) {
            if (!ExportsProc(module.Get(), MAKEINTRESOURCEA(ordinal))) {
                trace.Print(L"GetProcAddress error : ordinal %d\n", ordinal);
                return nullptr;
            }
        }
        return std::make_shared<UsrDatLibrary>(std::move(module));
    }

    explicit UsrDatLibrary(UniqueModule module)
        : m_hModule(std::move(module)),
          m_OpenKey(ProcAddress<OpenKeyFunction>(m_hModule.Get(), MAKEINTRESOURCEA(kUsrDatOpenKeyOrdinal))),
          m_QueryValue(ProcAddress<QueryValueFunction>(m_hModule.Get(), MAKEINTRESOURCEA(kUsrDatQueryValueOrdinal))),
          m_CloseKey(ProcAddress<CloseKeyFunction>(m_hModule.Get(), MAKEINTRESOURCEA(kUsrDatCloseKeyOrdinal)))
    {
    }

    LSTATUS OpenKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY& handle) override
    {
        handle = nullptr;
        return m_OpenKey(root, subKey, 0, access, &handle);
    }

    LSTATUS QueryValue(HKEY handle, const wchar_t* name, BYTE* data, DWORD& size) override
    {
        return m_QueryValue(handle, name, nullptr, nullptr, data, &size);
    }

    void CloseKey(HKEY handle) override { m_CloseKey(handle); }

private:
    // Declared first so it is freed last, after nothing can call into it any more.
    UniqueModule m_hModule;
    OpenKeyFunction m_OpenKey;
    QueryValueFunction m_QueryValue;
    CloseKeyFunction m_CloseKey;
};

// Guards g_binding; every access to the pointer below holds this lock.
CCsLock g_bindingLock;
std::shared_ptr<UsrDatLibrary> g_binding;

} // namespace

int BindUsrDatLibraryFile(const std::wstring& path)
{
    TraceScope trace(L"BindUsrDatLibraryFile");
    trace.Print(L"UsrDatDll : %s\n", path.c_str());
    CCsHold hold(g_bindingLock);
    // Tested under the same lock as the assignment, so two threads cannot both load a library. An
    // existing binding wins even if its path differs.
    if (g_binding) return 1;
    if (path.empty() || !FitsPathBuffer(path) || !FileExists(path)) return -1;
    g_binding = UsrDatLibrary::Load(path, trace);
    return g_binding ? 1 : -1;
}

int BindUsrDatLibrary(const DriverFiles& files)
{
    std::wstring name = ReadDriverInfoKey(files, kLibraryKey);
    if (name.empty()) name = kDefaultLibrary;
    return BindUsrDatLibraryFile(ResolveDriverFile(files, name));
}

void UnbindUsrDatLibrary()
{
    // Declared outside the block so that it is destroyed after the lock is released; unloading a
    // library runs its own code, which should not happen while the lock is held.
    std::shared_ptr<UsrDatLibrary> binding;
    {
        CCsHold hold(g_bindingLock);
        binding.swap(g_binding);
    }
    // The library is freed here, outside the lock, unless a key still holds it.
}

bool IsUsrDatLibraryBound()
{
    CCsHold hold(g_bindingLock);
    return g_binding != nullptr;
}

std::shared_ptr<RegistryRoute> CurrentUsrDatRoute()
{
    CCsHold hold(g_bindingLock);
    // The copy is made under the lock. With one open key the library has two references, and
    // unbinding drops it to one, so it stays loaded until that key closes.
    return g_binding;
}

} // namespace vig
