#pragma once
// The Windows tests' own registry access, independent of the code under test. A key is a path under
// `root`, the user's hive unless a call says otherwise.
//
// A read is empty when the key or the value is missing: EXPECT_EQ(ReadDword(key, name), std::nullopt)
// says "no such value". A value of another type, or a key that cannot be read, fails the running
// test and reads as empty too, so an empty read never hides a value that is there.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vigtest {

std::optional<DWORD> ReadDword(const std::wstring& key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER);
// REG_SZ or REG_EXPAND_SZ (not expanded), up to its first NUL.
std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER);
// REG_MULTI_SZ: its strings in order.
std::optional<std::vector<std::wstring>> ReadMultiString(const std::wstring& key, const wchar_t* name,
                                                         HKEY root = HKEY_CURRENT_USER);
std::optional<std::vector<BYTE>> ReadBinary(const std::wstring& key, const wchar_t* name,
                                            HKEY root = HKEY_CURRENT_USER);

// Writes create the key when it is missing; a write that fails fails the running test.
void WriteDword(const std::wstring& key, const wchar_t* name, DWORD value, HKEY root = HKEY_CURRENT_USER);
void WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& text, HKEY root = HKEY_CURRENT_USER);
void WriteBinary(const std::wstring& key, const wchar_t* name, const std::vector<BYTE>& bytes,
                 HKEY root = HKEY_CURRENT_USER);

// Deleting what is not there is no error.
void DeleteValue(const std::wstring& key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER);
// The key and everything below it.
void DeleteTree(const std::wstring& key, HKEY root = HKEY_CURRENT_USER);

void CreateKey(const std::wstring& key, HKEY root = HKEY_CURRENT_USER);
bool KeyExists(const std::wstring& key, HKEY root = HKEY_CURRENT_USER);
// The names of the key's sub-keys, in the registry's order; none when the key is missing.
std::vector<std::wstring> SubKeys(const std::wstring& key, HKEY root = HKEY_CURRENT_USER);

// One value for the life of the object: what was there comes back on destruction, or the value goes
// again (with the keys this object had to create) when there was none.
class ScopedRegValue {
public:
    ScopedRegValue(std::wstring key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER);
    ~ScopedRegValue();
    ScopedRegValue(const ScopedRegValue&) = delete;
    ScopedRegValue& operator=(const ScopedRegValue&) = delete;

    void SetDword(DWORD value) { WriteDword(m_key, m_name.c_str(), value, m_root); }
    void SetString(const std::wstring& text) { WriteString(m_key, m_name.c_str(), text, m_root); }
    void Delete() { DeleteValue(m_key, m_name.c_str(), m_root); }

private:
    HKEY m_root;
    std::wstring m_key;
    std::wstring m_name;
    std::wstring m_firstMissingKey; // the outermost key that did not exist, if any
    bool m_hadValue = false;
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
};

} // namespace vigtest
