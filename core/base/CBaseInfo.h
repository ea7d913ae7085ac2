#pragma once
// The printer identity of the process: one per loaded library, overwritten by every export that
// receives an identity; every part of the library reads the current printer from here.

#include <string>

namespace vig {

class CBaseInfo {
public:
    static CBaseInfo& Instance();

    // -1 identity not usable; 0 identity set without a resource module; 1 with one.
    int IsEnablePrnInfo() const { return m_iEnablePrnInfo; }

    const std::wstring& PrinterName() const { return m_szPrinterName; }
    const std::wstring& DriverName() const { return m_szDriverName; }
    const std::wstring& PortName() const { return m_szPortName; }
    const std::wstring& ModelID() const { return m_szModelID; }
    const std::wstring& DatFileName() const { return m_szDatFileName; }
    const std::wstring& ResourceName() const { return m_szResourceName; }
    const std::wstring& BmpResName() const { return m_szBmpResName; }
    const std::wstring& CurrentUserKey() const { return m_szCurrentUserKey; }
    const std::wstring& InstallPath() const { return m_szInstallPath; }
    const std::wstring& VigDriverKey() const { return m_szVigDriverKey; }
    const std::wstring& UtilityDllName() const { return m_szUtilityDllName; }

    // The name a printer is addressed by: the printer name, or the port name when it is empty.
    const std::wstring& OpenName() const { return m_szPrinterName.empty() ? m_szPortName : m_szPrinterName; }

    // Replaces the identity; the result is the new IsEnablePrnInfo.
    int SetPrinterInformation(const wchar_t* printerName, const wchar_t* driverName, const wchar_t* portName,
                              const wchar_t* modelId, const wchar_t* datFileName, const wchar_t* resourceName,
                              int* keyCreated = nullptr);

    // For tests of code that reads the identity: sets the four names and nothing else.
    void SetIdentityForTest(const std::wstring& printer, const std::wstring& driver, const std::wstring& port,
                            const std::wstring& model);

private:
    std::wstring m_szPrinterName;
    std::wstring m_szDriverName;
    std::wstring m_szPortName;
    std::wstring m_szModelID;
    std::wstring m_szDatFileName;
    std::wstring m_szResourceName;
    std::wstring m_szBmpResName;
    std::wstring m_szCurrentUserKey;
    std::wstring m_szInstallPath;
    std::wstring m_szVigDriverKey;
    std::wstring m_szUtilityDllName;
    int m_iEnablePrnInfo = -1;
};

} // namespace vig
