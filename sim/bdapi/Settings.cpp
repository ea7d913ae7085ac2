/*
 * Finds the printer behind a name by reading the mapping file afresh on each lookup; this code
 * caches nothing between calls. A name is measured, converted to UTF-16 if needed and looked up in
 * the section of its kind, and the value is parsed as a loopback endpoint. A name that fails one
 * of these steps gives nullopt.
 */
#include "Settings.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace vigsim::bdapi {
namespace {

constexpr int kMaxName = 259;
constexpr DWORD kMaxValue = 256;

std::wstring ThisModuleFolder()
{
    HMODULE module = nullptr;
    // An address inside this code selects the library itself, not the program that loaded it. The
    // reference count stays as it was, so there is no handle to free.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&ThisModuleFolder), &module))
        return {};
    std::array<wchar_t, MAX_PATH + 1> path{};
    const DWORD length = ::GetModuleFileNameW(module, path.data(), MAX_PATH);
    // A path that did not fit returns MAX_PATH and would be cut off.
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring folder(path.data(), length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

std::wstring ReadValue(const wchar_t* section, const std::wstring& key)
{
    std::array<wchar_t, kMaxValue> value{};
    const std::wstring path = MappingFilePath();
    ::GetPrivateProfileStringW(section, key.c_str(), L"", value.data(), kMaxValue, path.c_str());
    return value.data();
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        // One character outside printable ASCII voids the whole value; dropping it could leave a
        // different address that still parses.
        if (c < 0x20 || c > 0x7E) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

std::wstring MappingFilePath()
{
    std::array<wchar_t, MAX_PATH + 1> fromEnvironment{};
    const DWORD length = ::GetEnvironmentVariableW(L"BDAPISIM_INI", fromEnvironment.data(), MAX_PATH);
    // 0 means not set, and a value too long returns the size it needs, so both fall back to the
    // library's folder.
    if (length > 0 && length < MAX_PATH) return fromEnvironment.data();
    return ThisModuleFolder() + L"BDAPISIM.INI";
}

std::optional<wire::Endpoint> FindPrinter(int kind, const char* ansiName)
{
    // Looks one character past the limit: a name of 300 gives 260 and is refused, not cut to some
    // other name.
    const std::size_t length = ::strnlen(ansiName, kMaxName + 1);
    if (length == 0 || length > kMaxName) return std::nullopt;
    // Names come in the system code page; the profile functions take them as UTF-16.
    std::array<wchar_t, kMaxName + 1> wide{};
    const int count = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiName, static_cast<int>(length),
                                            wide.data(), kMaxName);
    if (count <= 0) return std::nullopt;
    return FindPrinter(kind, std::wstring(wide.data(), static_cast<std::size_t>(count)).c_str());
}

std::optional<wire::Endpoint> FindPrinter(int kind, const wchar_t* name)
{
    const std::size_t length = ::wcsnlen(name, kMaxName + 1);
    if (length == 0 || length > kMaxName) return std::nullopt;
    const std::wstring value = ReadValue(kind == kKindPrinter ? L"Printers" : L"Ports", std::wstring(name, length));
    return wire::ParseLoopbackEndpoint(Narrow(value));
}

std::uint32_t CallTimeoutMs()
{
    const std::wstring path = MappingFilePath();
    // Without the entry the default of 5000 applies; Timeout=50 becomes 100 and 90000 becomes
    // 60000.
    const UINT value = ::GetPrivateProfileIntW(L"Options", L"Timeout", kDefaultTimeoutMs, path.c_str());
    if (value < kMinTimeoutMs) return kMinTimeoutMs;
    if (value > kMaxTimeoutMs) return kMaxTimeoutMs;
    return value;
}

} // namespace vigsim::bdapi
