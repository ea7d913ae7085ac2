#include "registry/RegistryKey.h"

#include "registry/RegistryTree.h"

#include <utility>

namespace vig {

namespace {

constexpr DWORD kEnumNameChars = 256;
constexpr wchar_t kStatusValue[] = L"Status";

} // namespace

RegistryKey::RegistryKey(HKEY root, std::wstring subKey, REGSAM access)
    : m_hRoot(root), m_szSubKey(std::move(subKey)), m_samAccess(access)
{
}

RegistryKey::~RegistryKey() { Close(); }

bool RegistryKey::Open(bool create)
{
    Close();
    HKEY handle = nullptr;
    LSTATUS result = ERROR_INVALID_PARAMETER;
    if (create) {
        const REGSAM access = m_samAccess ? m_samAccess : KEY_ALL_ACCESS;
        DWORD disposition = 0;
        result = ::RegCreateKeyExW(m_hRoot, m_szSubKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                   &handle, &disposition);
        m_bCreated = result == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    } else {
        const REGSAM access = m_samAccess ? m_samAccess : KEY_READ;
        std::shared_ptr<RegistryRoute> route = RouteForOpen();
        result = route ? route->OpenKey(m_hRoot, m_szSubKey.c_str(), access, handle)
                       : ::RegOpenKeyExW(m_hRoot, m_szSubKey.c_str(), 0, access, &handle);
        if (result == ERROR_SUCCESS) m_pRoute = std::move(route);
    }
    m_bOpen = result == ERROR_SUCCESS && handle != nullptr;
    m_hKey = m_bOpen ? handle : nullptr;
    return m_bOpen;
}

void RegistryKey::Close()
{
    if (m_hKey) {
        if (m_pRoute)
            m_pRoute->CloseKey(m_hKey);
        else
            ::RegCloseKey(m_hKey);
    }
    m_hKey = nullptr;
    m_pRoute.reset();
    m_bOpen = false;
}

std::wstring RegistryKey::EnumSubKey(DWORD index) const
{
    if (!m_bOpen) return {};
    wchar_t name[kEnumNameChars + 1] = {};
    DWORD chars = kEnumNameChars + 1;
    if (::RegEnumKeyExW(m_hKey, index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return {};
    // On input the count includes the terminator, on output it does not, so 257 characters of
    // buffer take a name of 256.
    return std::wstring(name, chars <= kEnumNameChars ? chars : 0);
}

std::wstring RegistryKey::EnumValue(DWORD index) const
{
    if (!m_bOpen) return {};
    wchar_t name[kEnumNameChars + 1] = {};
    DWORD chars = kEnumNameChars + 1;
    // Value names can be longer than the buffer; such a name fails with ERROR_MORE_DATA and
    // returns empty, as does the key's unnamed value. An empty result therefore does not prove
    // that the enumeration has ended.
    if (::RegEnumValueW(m_hKey, index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return {};
    return std::wstring(name, chars <= kEnumNameChars ? chars : 0);
}

bool RegistryKey::DeleteSubKeyTree(const std::wstring& name)
{
    return m_bOpen && DeleteKeyTree(m_hKey, name.c_str());
}

LSTATUS RegistryKey::Query(const wchar_t* name, BYTE* data, DWORD& size) const
{
    if (!m_bOpen) return ERROR_INVALID_HANDLE;
    if (m_pRoute) return m_pRoute->QueryValue(m_hKey, name, data, size);
    return ::RegQueryValueExW(m_hKey, name, nullptr, nullptr, data, &size);
}

bool RegistryKey::ValueSize(const wchar_t* name, DWORD& size) const
{
    size = 0;
    return Query(name, nullptr, size) == ERROR_SUCCESS && size <= kMaxValueBytes;
}

std::wstring RegistryKey::ReadString(const wchar_t* name, const std::wstring& defaultText, DWORD sizeBytes) const
{
    // With a size given by the caller the registry is not asked first, and a larger value then
    // fails in Query() and yields the default.
    if (sizeBytes == 0 && !ValueSize(name, sizeBytes)) return defaultText;
    if (sizeBytes > kMaxValueBytes) return defaultText;
    // Two zero bytes beyond what the registry may fill terminate any value, even one of odd length.
    std::wstring text(sizeBytes / sizeof(wchar_t) + 2, L'\0');
    DWORD size = sizeBytes;
    if (Query(name, reinterpret_cast<BYTE*>(text.data()), size) != ERROR_SUCCESS || size > sizeBytes)
        return defaultText;
    // The spare characters guarantee that a terminator is found. For a 5-byte value the buffer has
    // 5 / 2 + 2 = 4 characters, or 8 bytes, of which at most 5 are filled. Text after the first
    // null character is dropped.
    text.resize(text.find(L'\0'));
    return text;
}

bool RegistryKey::WriteString(const wchar_t* name, const std::wstring& text)
{
    // The terminator counts towards the limit, so the longest text is 524,287 characters: (524,287
    // + 1) * 2 = 1,048,576 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (!m_bOpen || bytes > kMaxValueBytes) return false;
    return ::RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

DWORD RegistryKey::ReadNumber(const wchar_t* name, DWORD defaultValue) const
{
    bool deleted = false;
    return ReadNumber(name, defaultValue, deleted);
}

DWORD RegistryKey::ReadNumber(const wchar_t* name, DWORD defaultValue, bool& keyDeleted) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS result = Query(name, reinterpret_cast<BYTE*>(&value), size);
    keyDeleted = result == ERROR_KEY_DELETED;
    if (result != ERROR_SUCCESS || size != sizeof value) return defaultValue;
    return value;
}

bool RegistryKey::WriteNumber(const wchar_t* name, DWORD value)
{
    return m_bOpen && ::RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                       sizeof value) == ERROR_SUCCESS;
}

bool RegistryKey::WriteBinary(const wchar_t* name, const BYTE* data, DWORD size)
{
    // Null data is accepted with size 0, which stores an empty value.
    if (!m_bOpen || (size > 0 && !data) || size > kMaxValueBytes) return false;
    return ::RegSetValueExW(m_hKey, name, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
}

bool RegistryKey::HasValue(const wchar_t* name) const
{
    DWORD size = 0;
    // No size limit applies here, so a value above kMaxValueBytes exists for this method although
    // ReadString() returns the default for it.
    return Query(name, nullptr, size) == ERROR_SUCCESS;
}

DWORD RegistryKey::StatusSize() const
{
    DWORD size = 0;
    return ValueSize(kStatusValue, size) ? size : 0;
}

std::vector<BYTE> RegistryKey::ReadStatus() const
{
    DWORD size = 0;
    if (!ValueSize(kStatusValue, size) || size == 0) return {};
    std::vector<BYTE> status(size);
    // A value that grew since its size was asked comes back as ERROR_MORE_DATA and is dropped.
    if (Query(kStatusValue, status.data(), size) != ERROR_SUCCESS || size > status.size()) return {};
    // The value may also have shrunk since its size was asked; the unused tail is cut off.
    status.resize(size);
    return status;
}

} // namespace vig
