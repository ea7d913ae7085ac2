#include "registry/UsrDatBinding.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <array>
#include <mutex>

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

// GetProcAddress gives a generic function pointer; the ordinal's own signature is restored through
// the one generic type that the compilers accept without a cast warning.
template <typename Function>
Function AsFunction(FARPROC address)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

class UsrDatLibrary final : public RegistryRoute {
public:
    // Null when the file does not load or an ordinal is missing.
    static std::shared_ptr<UsrDatLibrary> Load(const std::wstring& path, TraceScope& trace)
    {
        UniqueModule module(::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
        if (!module) {
            trace.Print(L"LoadLibrary error : %s\n", path.c_str());
            return nullptr;
        }
        std::array<FARPROC, kUsrDatOrdinalCount> ordinals{};
        for (int ordinal = 1; ordinal <= kUsrDatOrdinalCount; ++ordinal) {
            ordinals[ordinal - 1] = ::GetProcAddress(module.Get(), MAKEINTRESOURCEA(ordinal));
            if (!ordinals[ordinal - 1]) {
                trace.Print(L"GetProcAddress error : ordinal %d\n", ordinal);
                return nullptr;
            }
        }
        return std::make_shared<UsrDatLibrary>(std::move(module), ordinals);
    }

    UsrDatLibrary(UniqueModule module, const std::array<FARPROC, kUsrDatOrdinalCount>& ordinals)
        : m_module(std::move(module)), m_ordinals(ordinals)
    {
    }

    LSTATUS OpenKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY& handle) override
    {
        handle = nullptr;
        return AsFunction<OpenKeyFunction>(Ordinal(kUsrDatOpenKeyOrdinal))(root, subKey, 0, access, &handle);
    }

    LSTATUS QueryValue(HKEY handle, const wchar_t* name, BYTE* data, DWORD& size) override
    {
        return AsFunction<QueryValueFunction>(Ordinal(kUsrDatQueryValueOrdinal))(handle, name, nullptr, nullptr, data,
                                                                                 &size);
    }

    void CloseKey(HKEY handle) override { AsFunction<CloseKeyFunction>(Ordinal(kUsrDatCloseKeyOrdinal))(handle); }

private:
    FARPROC Ordinal(int ordinal) const { return m_ordinals[static_cast<std::size_t>(ordinal - 1)]; }

    // Declared first so it is freed last, after nothing can call into it any more.
    UniqueModule m_module;
    std::array<FARPROC, kUsrDatOrdinalCount> m_ordinals;
};

std::mutex g_bindingLock;
std::shared_ptr<UsrDatLibrary> g_binding;

} // namespace

int BindUsrDatLibraryFile(const std::wstring& path)
{
    TraceScope trace(L"BindUsrDatLibraryFile");
    trace.Print(L"UsrDatDll : %s\n", path.c_str());
    std::lock_guard<std::mutex> lock(g_bindingLock);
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
    std::shared_ptr<UsrDatLibrary> binding;
    {
        std::lock_guard<std::mutex> lock(g_bindingLock);
        binding.swap(g_binding);
    }
    // The library is freed here, outside the lock, unless a key still holds it.
}

bool IsUsrDatLibraryBound()
{
    std::lock_guard<std::mutex> lock(g_bindingLock);
    return g_binding != nullptr;
}

std::shared_ptr<RegistryRoute> CurrentUsrDatRoute()
{
    std::lock_guard<std::mutex> lock(g_bindingLock);
    return g_binding;
}

} // namespace vig
