#include "base/CBaseInfo.h"

#include "datfile/DriverPaths.h"
#include "registry/PrinterKey.h"
#include "registry/UsrDatRegistry.h"
#include "resource/ModulePaths.h"
#include "resource/ResPath.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

namespace {

std::wstring OrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

} // namespace

CBaseInfo& CBaseInfo::Instance()
{
    static CBaseInfo info;
    return info;
}

int CBaseInfo::SetPrinterInformation(const wchar_t* printerName, const wchar_t* driverName,
                                     const wchar_t* portName, const wchar_t* modelId, const wchar_t* datFileName,
                                     const wchar_t* resourceName, int* keyCreated)
{
    TraceScope trace(L"CBaseInfo::SetPrinterInformation");
    m_iEnablePrnInfo = -1;
    const std::wstring printer = OrEmpty(printerName);
    const std::wstring driver = OrEmpty(driverName);
    const std::wstring port = OrEmpty(portName);
    const std::wstring model = OrEmpty(modelId);
    if (printer.empty() || driver.empty() || port.empty() || model.empty()) return -1;
    // Every name is kept in a path-sized buffer elsewhere; a longer one is refused, not cut.
    for (const std::wstring* name : {&printer, &driver, &port, &model})
        if (!FitsPathBuffer(*name)) return -1;

    m_szPrinterName = printer;
    m_szDriverName = driver;
    m_szPortName = port;
    m_szModelID = model;
    if (UsrDatRegistry::Initialize(UsrDatRegistry::kByDriver, driver) < 0) {
        trace.Print(L"Error UsrDatRegistry::Initialize\n");
        return -1;
    }

    m_iEnablePrnInfo = 0;
    const DriverIdentity id{driver, model, printer};
    m_szDatFileName = OrEmpty(datFileName);
    if (m_szDatFileName.empty()) GetProfilePath(id, m_szDatFileName);
    trace.Print(L"ProfileName : %s\n", m_szDatFileName.c_str());
    if (m_szDatFileName.empty()) return m_iEnablePrnInfo;

    m_szResourceName = OrEmpty(resourceName);
    if (m_szResourceName.empty()) GetResPath(id, m_szResourceName);
    if (!m_szResourceName.empty()) m_iEnablePrnInfo = 1;
    trace.Print(L"ResourceName : %s\n", m_szResourceName.c_str());

    if (!GetBmpDllPath(id, m_szBmpResName)) m_szBmpResName.clear();
    trace.Print(L"BmpResName : %s\n", m_szBmpResName.c_str());

    bool network = false;
    bool created = false;
    m_szCurrentUserKey.clear();
    if (GetPrinterKey(printer, port, model, network, m_szCurrentUserKey, created) != 0) m_szCurrentUserKey.clear();
    if (keyCreated) *keyCreated = created ? 1 : 0;
    trace.Print(L"CurrentUserKey : %s\n", m_szCurrentUserKey.c_str());

    GetDriverRegString(L"InstallPath", id, m_szInstallPath);
    trace.Print(L"InstallPath : %s\n", m_szInstallPath.c_str());
    m_szVigDriverKey = DriverKeyPath(driver);
    trace.Print(L"VigDriverKey : %s\n", m_szVigDriverKey.c_str());

    m_szUtilityDllName.clear();
    const std::wstring utility = ReadProfileText(m_szDatFileName, model, L"UTILITY");
    if (!utility.empty()) {
        std::wstring full = m_szInstallPath;
        if (full.empty() || full.back() != L'\\') full += L'\\';
        full += utility;
        if (FitsPathBuffer(full)) m_szUtilityDllName = std::move(full);
    }
    trace.Print(L"UtilityDllName : %s\n", m_szUtilityDllName.c_str());
    return m_iEnablePrnInfo;
}

void CBaseInfo::SetIdentityForTest(const std::wstring& printer, const std::wstring& driver, const std::wstring& port,
                                   const std::wstring& model)
{
    m_szPrinterName = printer;
    m_szDriverName = driver;
    m_szPortName = port;
    m_szModelID = model;
}

} // namespace vig
