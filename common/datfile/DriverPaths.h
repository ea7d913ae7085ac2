#pragma once
// One-shot lookups of the driver's registry values through its install script. Each loads a fresh
// reader, by the printer name when one is given, else by the driver name.

#include <windows.h>

#include <string>

namespace vig {

struct DriverIdentity {
    std::wstring driverName;
    std::wstring modelId;
    std::wstring printerName;
};

// "Software\NORVA\VIG3\Driver\" + driver name.
std::wstring DriverKeyPath(const std::wstring& driverName);
inline constexpr wchar_t kProfileKeyPath[] = L"Software\\NORVA\\VIG3\\Profile";

// Each returns false (and leaves `out` empty) when the value is missing or does not fit 259 characters.
bool GetDriverRegString(const wchar_t* valueName, const DriverIdentity& id, std::wstring& out);
// The same while the model is not known yet (the tray program's start, the driver's own values).
bool GetDriverKeyString(const wchar_t* valueName, const std::wstring& driverName, const std::wstring& printerName,
                        std::wstring& out);
bool GetInstallPath(const DriverIdentity& id, std::wstring& out); // ends in a backslash
bool GetDriverFilePath(const wchar_t* valueName, const wchar_t* defaultFileName, const DriverIdentity& id,
                       std::wstring& out);
bool GetServicePath(const DriverIdentity& id, std::wstring& out);
bool GetProfilePath(const DriverIdentity& id, std::wstring& out);
// The communication library generation; 0 when unknown.
DWORD GetBdApiVersion(const std::wstring& driverName, const std::wstring& printerName);

} // namespace vig
