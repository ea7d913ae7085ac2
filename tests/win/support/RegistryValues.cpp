/*
 * Reads, writes and removes registry values for tests, and restores a value when a ScopedRegValue
 * ends. The typed readers go through ReadTyped to ReadRaw, the typed writers through Write. A
 * missing key or value reads as an empty optional, while a wrong type or another read error also
 * fails the running test, as does a failed write or key creation. Deletions report nothing.
 */
#include "RegistryValues.h"

#include "win/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace vigtest {
namespace {

// A value exactly as stored, with its type, so that it can be written back unchanged.
struct RawValue {
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

// Tells plain absence, which callers accept, from real errors such as denied access.
bool IsMissing(LONG result) { return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND; }

std::wstring Describe(HKEY root, const std::wstring& key, const wchar_t* name)
{
    const wchar_t* hive = root == HKEY_CURRENT_USER ? L"HKCU" : root == HKEY_LOCAL_MACHINE ? L"HKLM" : L"(root)";
    return std::wstring(L"\"") + (name ? name : L"(default)") + L"\" of " + hive + L"\\" + key;
}

// Asks for the size, then for the data, and starts again if the value grew between the two calls.
// A failed open skips both queries and is sorted out at the end of the loop.
std::optional<RawValue> ReadRaw(HKEY root, const std::wstring& key, const wchar_t* name)
{
    vig::UniqueRegKey handle;
    LONG result = ::RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, handle.Put());
    for (;;) {
        DWORD size = 0;
        RawValue value;
        if (result == ERROR_SUCCESS)
            result = ::RegQueryValueExW(handle.Get(), name, nullptr, &value.type, nullptr, &size);
        if (result == ERROR_SUCCESS) {
            value.bytes.resize(size);
            result = ::RegQueryValueExW(handle.Get(), name, nullptr, &value.type, value.bytes.data(), &size);
        }
        if (result == ERROR_MORE_DATA) { // it grew in between
            result = ERROR_SUCCESS;
            continue;
        }
        if (result == ERROR_SUCCESS) {
            // The value may have shrunk since its size was asked, so the buffer is cut to what was
            // really read.
            value.bytes.resize(size);
            return value;
        }
        if (!IsMissing(result)) ADD_FAILURE() << L"cannot read " << Describe(root, key, name) << L": error " << result;
        return std::nullopt;
    }
}

// The value when it has one of the `accepted` types; a value of another type is a failure.
std::optional<RawValue> ReadTyped(HKEY root, const std::wstring& key, const wchar_t* name,
                                  std::initializer_list<DWORD> accepted, DWORD size = 0)
{
    std::optional<RawValue> value = ReadRaw(root, key, name);
    if (!value) return std::nullopt;
    // A size of 0 accepts any length; ReadDword passes 4, so a REG_DWORD of another length is a
    // failure.
    for (DWORD type : accepted)
        if (value->type == type && (size == 0 || value->bytes.size() == size)) return value;
    ADD_FAILURE() << Describe(root, key, name) << L" has type " << value->type << L" and " << value->bytes.size()
                  << L" bytes, not the type the test reads";
    return std::nullopt;
}

// Creates the key, with any missing parents, before setting the value. A failure is reported to
// the test but does not end it.
void Write(HKEY root, const std::wstring& key, const wchar_t* name, DWORD type, const void* data, std::size_t bytes)
{
    vig::UniqueRegKey handle;
    LONG result = ::RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, handle.Put(), nullptr);
    if (result == ERROR_SUCCESS)
        result =
            ::RegSetValueExW(handle.Get(), name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes));
    EXPECT_EQ(result, ERROR_SUCCESS) << L"cannot write " << Describe(root, key, name);
}

} // namespace

std::optional<DWORD> ReadDword(const std::wstring& key, const wchar_t* name, HKEY root)
{
    const std::optional<RawValue> value = ReadTyped(root, key, name, {REG_DWORD}, sizeof(DWORD));
    if (!value) return std::nullopt;
    DWORD number = 0;
    std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name, HKEY root)
{
    const std::optional<RawValue> value = ReadTyped(root, key, name, {REG_SZ, REG_EXPAND_SZ});
    if (!value) return std::nullopt;
    // Bytes that do not fill a whole character are dropped: 7 bytes give 3 characters.
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->bytes.data(), text.size() * sizeof(wchar_t));
    // The stored text need not end in a zero. Without one, find returns npos and the whole text is
    // kept; otherwise it is cut at the first zero.
    return text.substr(0, text.find(L'\0'));
}

std::optional<std::vector<std::wstring>> ReadMultiString(const std::wstring& key, const wchar_t* name, HKEY root)
{
    const std::optional<RawValue> value = ReadTyped(root, key, name, {REG_MULTI_SZ});
    if (!value) return std::nullopt;
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->bytes.data(), text.size() * sizeof(wchar_t));
    // Strings end at their zero; an empty one ends the list, and so does the value's end.
    std::vector<std::wstring> strings;
    // For "a", zero, "bc", zero, zero, the loop takes "a" at 0 and "bc" at 2, then stops at the
    // empty string at 5.
    for (std::size_t at = 0; at < text.size() && text[at] != L'\0';) {
        // With no closing zero the last string runs to the end of the text, and the next position
        // then lies beyond it and ends the loop.
        const std::size_t end = std::min(text.find(L'\0', at), text.size());
        strings.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return strings;
}

std::optional<std::vector<BYTE>> ReadBinary(const std::wstring& key, const wchar_t* name, HKEY root)
{
    std::optional<RawValue> value = ReadTyped(root, key, name, {REG_BINARY});
    if (!value) return std::nullopt;
    return std::move(value->bytes);
}

void WriteDword(const std::wstring& key, const wchar_t* name, DWORD value, HKEY root)
{
    Write(root, key, name, REG_DWORD, &value, sizeof value);
}

void WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& text, HKEY root)
{
    // The size includes the terminator: "ab" is stored as 6 bytes.
    Write(root, key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void WriteBinary(const std::wstring& key, const wchar_t* name, const std::vector<BYTE>& bytes, HKEY root)
{
    Write(root, key, name, REG_BINARY, bytes.data(), bytes.size());
}

// The result is ignored, so deleting a value that does not exist is no failure.
void DeleteValue(const std::wstring& key, const wchar_t* name, HKEY root)
{
    ::RegDeleteKeyValueW(root, key.c_str(), name);
}

void DeleteTree(const std::wstring& key, HKEY root)
{
    // An empty path would name the root itself.
    if (!key.empty()) ::RegDeleteTreeW(root, key.c_str());
}

void CreateKey(const std::wstring& key, HKEY root)
{
    vig::UniqueRegKey handle;
    EXPECT_EQ(::RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_READ, nullptr, handle.Put(), nullptr),
              ERROR_SUCCESS)
        << L"cannot create " << Describe(root, key, nullptr);
}

// A key that exists but cannot be opened for reading counts as absent.
bool KeyExists(const std::wstring& key, HKEY root)
{
    vig::UniqueRegKey handle;
    return ::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, handle.Put()) == ERROR_SUCCESS;
}

// Returns an empty list both for a key without sub-keys and for one that cannot be opened.
std::vector<std::wstring> SubKeys(const std::wstring& key, HKEY root)
{
    std::vector<std::wstring> names;
    vig::UniqueRegKey handle;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, handle.Put()) != ERROR_SUCCESS) return names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256]; // the longest key name
        // Set anew on each round, because the call replaces the buffer's size with the length of
        // the name it found.
        DWORD chars = 256;
        if (::RegEnumKeyExW(handle.Get(), index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, chars);
    }
    return names;
}

// Remembers the value as it is now, or, if there is none, the first key on its path that does not
// exist yet. This must happen before the test writes, since writing creates the missing keys.
ScopedRegValue::ScopedRegValue(std::wstring key, const wchar_t* name, HKEY root)
    : m_root(root), m_key(std::move(key)), m_name(name)
{
    if (std::optional<RawValue> value = ReadRaw(m_root, m_key, m_name.c_str())) {
        // A separate flag is needed because a value that exists may hold no bytes at all.
        m_hadValue = true;
        m_type = value->type;
        m_data = std::move(value->bytes);
        return;
    }
    // The outermost missing key goes again afterwards, with all that was made below it.
    for (std::size_t pos = 0; pos != std::wstring::npos;) {
        // Tries the path one level longer each time. For Software\A\B where just Software exists,
        // it passes Software and stops at Software\A, so the later removal takes B along.
        const std::size_t next = m_key.find(L'\\', pos);
        const std::wstring path = m_key.substr(0, next);
        if (!KeyExists(path, m_root)) {
            m_firstMissingKey = path;
            break;
        }
        pos = next == std::wstring::npos ? next : next + 1;
    }
}

// Puts back the old type and bytes if there was a value.
ScopedRegValue::~ScopedRegValue()
{
    if (m_hadValue)
        Write(m_root, m_key, m_name.c_str(), m_type, m_data.data(), m_data.size());
    else
        Delete();
    // The path is empty when the whole key already existed, and DeleteTree then does nothing.
    // Otherwise everything below the first missing key goes, including what others put there
    // meanwhile.
    DeleteTree(m_firstMissingKey, m_root);
}

} // namespace vigtest
