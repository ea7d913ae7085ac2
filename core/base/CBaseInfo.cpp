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

// Turns a null argument into an empty string, so that a missing name and an empty one take the
// same path below.
std::wstring OrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

} // namespace

CBaseInfo& CBaseInfo::Instance()
{
    static CBaseInfo info;
    return info;
}

PrinterIdentity CBaseInfo::Snapshot() const
{
    CCsHold hold(m_csLock);
    return m_Identity;
}

int CBaseInfo::IsEnablePrnInfo() const
{
    CCsHold hold(m_csLock);
    return m_Identity.iEnablePrnInfo;
}

int CBaseInfo::Publish(const PrinterIdentity& identity)
{
    CCsHold hold(m_csLock);
    m_Identity = identity;
    return identity.iEnablePrnInfo;
}

int CBaseInfo::SetPrinterInformation(const wchar_t* printerName, const wchar_t* driverName,
                                     const wchar_t* portName, const wchar_t* modelId, const wchar_t* datFileName,
                                     const wchar_t* resourceName, int* keyCreated)
{
    TraceScope trace(L"CBaseInfo::SetPrinterInformation");
    CCsHold writing(m_csWriteLock);
    // Built apart from the current identity, and published whole at every exit.
    PrinterIdentity next = Snapshot();
    next.iEnablePrnInfo = -1;
    const std::wstring printer = OrEmpty(printerName);
    const std::wstring driver = OrEmpty(driverName);
    const std::wstring port = OrEmpty(portName);
    const std::wstring model = OrEmpty(modelId);
    if (printer.empty() || driver.empty() || port.empty() || model.empty()) return Publish(next);
    // Every name is kept in a path-sized buffer elsewhere; a longer one is refused, not cut.
    for (const std::wstring* name : {&printer, &driver, &port, &model})
        if (!FitsPathBuffer(*name)) return Publish(next);

    next.szPrinterName = printer;
    next.szDriverName = driver;
    next.szPortName = port;
    next.szModelID = model;
    if (UsrDatRegistry::Initialize(UsrDatRegistry::kByDriver, driver) < 0) {
        trace.Print(L"Error UsrDatRegistry::Initialize\n");
        return Publish(next);
    }

    next.iEnablePrnInfo = 0;
    const DriverIdentity id{driver, model, printer};
    next.szDatFileName = OrEmpty(datFileName);
    if (next.szDatFileName.empty()) GetProfilePath(id, next.szDatFileName);
    trace.Print(L"ProfileName : %s\n", next.szDatFileName.c_str());
    if (next.szDatFileName.empty()) return Publish(next);

    next.szResourceName = OrEmpty(resourceName);
    if (next.szResourceName.empty()) GetResPath(id, next.szResourceName);
    if (!next.szResourceName.empty()) next.iEnablePrnInfo = 1;
    trace.Print(L"ResourceName : %s\n", next.szResourceName.c_str());

    if (!GetBmpDllPath(id, next.szBmpResName)) next.szBmpResName.clear();
    trace.Print(L"BmpResName : %s\n", next.szBmpResName.c_str());

    bool network = false;
    bool created = false;
    next.szCurrentUserKey.clear();
    if (GetPrinterKey(printer, port, model, network, next.szCurrentUserKey, created) != 0)
        next.szCurrentUserKey.clear();
    if (keyCreated) *keyCreated = created ? 1 : 0;
    trace.Print(L"CurrentUserKey : %s\n", next.szCurrentUserKey.c_str());

    GetDriverRegString(L"InstallPath", id, next.szInstallPath);
    trace.Print(L"InstallPath : %s\n", next.szInstallPath.c_str());
    next.szVigDriverKey = DriverKeyPath(driver);
    trace.Print(L"VigDriverKey : %s\n", next.szVigDriverKey.c_str());

    next.szUtilityDllName.clear();
    // Only in the driver's folder: without an install path there is no utility library to name.
    JoinInstallPath(id, ReadProfileText(next.szDatFileName, model, L"UTILITY"), next.szUtilityDllName);
    trace.Print(L"UtilityDllName : %s\n", next.szUtilityDllName.c_str());
    return Publish(next);
}

void CBaseInfo::SetQueryContext(const std::wstring& printer, const std::wstring& driver, const std::wstring& model,
                                const std::wstring& datFile, const std::wstring& resource)
{
    CCsHold writing(m_csWriteLock);
    PrinterIdentity next;
    next.szPrinterName = printer;
    next.szDriverName = driver;
    next.szModelID = model;
    next.szDatFileName = datFile;
    next.szResourceName = resource;
    next.szVigDriverKey = DriverKeyPath(driver);
    next.iEnablePrnInfo = resource.empty() ? 0 : 1;
    Publish(next);
}

void CBaseInfo::SetIdentityForTest(const std::wstring& printer, const std::wstring& driver, const std::wstring& port,
                                   const std::wstring& model)
{
    CCsHold writing(m_csWriteLock);
    PrinterIdentity next = Snapshot();
    next.szPrinterName = printer;
    next.szDriverName = driver;
    next.szPortName = port;
    next.szModelID = model;
    Publish(next);
}

} // namespace vig
