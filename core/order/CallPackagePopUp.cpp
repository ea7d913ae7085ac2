#include "order/CallPackagePopUp.h"

#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "order/CMainFrame.h"
#include "order/CMainFrame2.h"
#include "order/PackageSiteNumber.h"
#include "order/portable/PackageInkChoice.h"
#include "order/portable/PerInkNames.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "registry/PrinterKey.h"
#include "registry/RegistryKey.h"
#include "registry/UsrDatRegistry.h"
#include "registry/UsrDatSession.h"
#include "resource/ModulePaths.h"
#include "resource/ResString.h"
#include "resource/ResourceModuleScope.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/ReleasedMutex.h"
#include "win/WinText.h"

#include <string>
#include <utility>

namespace vig::order {

namespace {

// Install path + "\" + `name`; empty when either is empty or the result does not fit 259 characters.
std::wstring JoinModulePath(std::wstring installPath, const std::wstring& name)
{
    if (installPath.empty() || name.empty()) return {};
    if (installPath.back() == L'\\') installPath.pop_back();
    std::wstring path = installPath + L"\\" + name;
    return FitsPathBuffer(path) ? path : std::wstring();
}

// The per-user "IC_JP" key opens and does not hold "Disable" = 1.
bool NoticesEnabled(const std::wstring& printerKeyPath)
{
    RegistryKey key(HKEY_CURRENT_USER, printerKeyPath + L"\\IC_JP", KEY_READ);
    return key.Open() && key.ReadNumber(L"Disable", 0) != 1;
}

} // namespace

void CallPackagePopUp(const PackagePopupRequest& request)
{
    TraceScope trace(L"CallPackagePopUp() : start");
    trace.Print(L"csPrinterName = %s\n", request.printerName.c_str());
    trace.Print(L"csDriverName = %s\n", request.driverName.c_str());
    trace.Print(L"csPortName = %s\n", request.portName.c_str());
    trace.Print(L"csMdlID = %s\n", request.modelId.c_str());
    trace.Print(L"csInkNumber = %s\n", request.inkNumber.c_str());
    trace.Print(L"csInkStatus = %s\n", request.inkStatus.c_str());
    for (const std::wstring* argument : {&request.printerName, &request.driverName, &request.portName, &request.modelId,
                                         &request.inkNumber, &request.inkStatus})
        if (argument->empty()) return;

    const UsrDatSession usrdat(UsrDatRegistry::kByDriver, request.driverName);
    if (!usrdat.Opened()) return;

    bool network = false;
    bool created = false;
    PackagePopupTexts texts;
    if (GetPrinterKey(request.printerName, request.portName, request.modelId, network, texts.printerKeyPath, created) <
            0 ||
        texts.printerKeyPath.empty())
        return;
    if (!NoticesEnabled(texts.printerKeyPath)) return;

    const std::wstring mutexName = PackagePopupMutexName(request.printerName, request.inkNumber);
    if (const UniqueHandle open{::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str())}) {
        trace.Print(L"OpenMutex success !!\n");
        return;
    }
    UniqueHandle newMutex{::CreateMutexW(nullptr, FALSE, mutexName.c_str())};
    if (!newMutex) {
        trace.Print(L"CreateMutex failed !!\n");
        return;
    }
    const ReleasedMutex mutex(std::move(newMutex));

    CDatReader reader;
    if (!reader.LoadByPrinter(request.printerName)) return;
    const std::wstring driverKey = DriverKeyPath(request.driverName);
    const std::wstring installPath = reader.GetPrivateRegString(driverKey, L"InstallPath");
    const std::wstring modelId = reader.GetPrivateRegString(driverKey, L"ModelID");
    std::wstring profile = reader.GetPrivateRegString(driverKey, L"Profile");
    if (profile.empty() && !modelId.empty())
        profile = reader.GetPrivateRegString(std::wstring(kProfileKeyPath) + L"\\" + modelId, modelId);
    if (profile.empty() || installPath.empty() || modelId.empty()) return;

    const std::wstring resourcePath = JoinModulePath(installPath, ReadProfileText(profile, modelId, L"RESDLL"));
    if (resourcePath.empty()) return;
    const ResourceModuleScope resources(resourcePath);
    if (!resources.Module()) return;
    const std::wstring bitmapPath = JoinModulePath(reader.GetPrivateRegString(driverKey, L"InstallPath"),
                                                   ReadProfileText(profile, modelId, L"BMPDLL"));
    if (bitmapPath.empty()) return;
    const ResourceModuleScope bitmaps(bitmapPath, ResourceModuleScope::Role::kBitmaps);
    if (!bitmaps.IsLoaded()) return;

    texts.siteNumber = ReadSiteNumber(profile, modelId);
    trace.Print(L"csSiteNo = %s\n", texts.siteNumber.c_str());
    texts.urlPattern = ResText(kIdsPackageShopAddress, resources.Module());
    trace.Print(L"csUrl(for resource) = %s\n", texts.urlPattern.c_str());
    const bool shopTemplate =
        ::FindResourceW(resources.Module(), MAKEINTRESOURCEW(kIddPackagePopupShop), RT_DIALOG) != nullptr;
    const bool inkTable =
        ::FindResourceW(resources.Module(), MAKEINTRESOURCEW(kRcPackageInkTable), RT_RCDATA) != nullptr;
    trace.Print(L"hDlgV2Rsrc(for resource) = %d\n", shopTemplate ? 1 : 0);
    trace.Print(L"hInkTblRsrc(for resource) = %d\n", inkTable ? 1 : 0);

    texts.printerName = request.printerName;
    texts.driverName = request.driverName;
    texts.portName = request.portName;
    texts.inkNumber = request.inkNumber;
    texts.modelId = modelId;
    const auto instance = reinterpret_cast<HINSTANCE>(resources.Module());
    if (!texts.siteNumber.empty() && !texts.urlPattern.empty() && shopTemplate && inkTable) {
        trace.Print(L"Execute VENDI Version 2\n");
        texts.stateText = PackageStateText(request.inkStatus, PopupVersion::kShop);
        CMainFrame2 window(instance, std::move(texts));
        window.Run();
    } else {
        trace.Print(L"Execute VENDI Version 1\n");
        texts.siteNumber.clear();
        texts.urlPattern.clear();
        texts.stateText = PackageStateText(request.inkStatus, PopupVersion::kPlain);
        CMainFrame window(instance, std::move(texts));
        window.Run();
    }
}

} // namespace vig::order
