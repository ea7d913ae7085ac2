#pragma once
// One registry key held open by one object: the key class every registry access of the system goes
// through, for both roots. The handle is closed by Close() or on destruction.

#include "registry/RegistryRoute.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vig {

class RegistryKey {
public:
    // `access` 0 picks the default: all access when creating, read access when opening.
    RegistryKey(HKEY root, std::wstring subKey, REGSAM access = 0);
    virtual ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens the key, or with `create` creates or opens it (non-volatile); the open flag follows the
    // result. An open key is closed first.
    bool Open(bool create = false);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // After a successful create: true when the key did not exist before (the disposition).
    bool WasCreated() const { return m_bCreated; }
    HKEY Handle() const { return m_hKey; }
    HKEY Root() const { return m_hRoot; }
    const std::wstring& SubKey() const { return m_szSubKey; }

    // Name of the index-th sub-key or value (at most 256 characters); empty on failure.
    std::wstring EnumSubKey(DWORD index) const;
    std::wstring EnumValue(DWORD index) const;
    // Deletes the sub-key `name` with everything below it; true on success.
    bool DeleteSubKeyTree(const std::wstring& name);

    // `sizeBytes` 0 asks the registry for the size first. The default comes back when the value is
    // missing, larger than `sizeBytes` or larger than kMaxValueBytes.
    std::wstring ReadString(const wchar_t* name, const std::wstring& defaultText, DWORD sizeBytes = 0) const;
    bool WriteString(const wchar_t* name, const std::wstring& text);
    // A value counts as a number only when it holds exactly 4 bytes.
    DWORD ReadNumber(const wchar_t* name, DWORD defaultValue) const;
    DWORD ReadNumber(const wchar_t* name) const { return ReadNumber(name, kNoNumber); }
    // The same; `keyDeleted` tells whether the read failed because the key was deleted since it was
    // opened (a handle kept open outlives its key).
    DWORD ReadNumber(const wchar_t* name, DWORD defaultValue, bool& keyDeleted) const;
    bool WriteNumber(const wchar_t* name, DWORD value);
    bool WriteBinary(const wchar_t* name, const BYTE* data, DWORD size);
    bool HasValue(const wchar_t* name) const;

    // The binary value "Status": its byte size (0 when missing) and a copy of it (empty when missing).
    DWORD StatusSize() const;
    std::vector<BYTE> ReadStatus() const;

    static constexpr DWORD kNoNumber = 0xFFFFFFFF;
    // No value of this system comes near this size; a larger one is treated as unreadable.
    static constexpr DWORD kMaxValueBytes = 1u << 20;

protected:
    // The route used for opening a key without creating it; null means the registry functions.
    virtual std::shared_ptr<RegistryRoute> RouteForOpen() const { return nullptr; }

private:
    // The size of a value (false when missing or unreadable).
    bool ValueSize(const wchar_t* name, DWORD& size) const;
    LSTATUS Query(const wchar_t* name, BYTE* data, DWORD& size) const;

    HKEY m_hRoot;
    std::wstring m_szSubKey;
    REGSAM m_samAccess;
    bool m_bOpen = false;
    bool m_bCreated = false;
    HKEY m_hKey = nullptr;
    // The route that opened m_hKey (null: the registry functions); it also closes it.
    std::shared_ptr<RegistryRoute> m_pRoute;
};

} // namespace vig
