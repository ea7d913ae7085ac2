// The simulated printer driver: one library serving as both the driver file and the configuration
// module. The spooler asks its configuration module for the printer's document settings
// (AddPrinterW and DocumentPropertiesW do); nothing else of a real driver is needed here.

#include <windows.h>
#include <compstui.h>

#include <cstddef>

namespace {

// The document-properties request the spooler passes in lParam (declared in the driver kit's
// winddiui.h; mingw-w64's copy lacks it).
struct DocumentPropertyHeader {
    WORD cbSize;
    WORD reserved;
    HANDLE printer;
    LPWSTR printerName;
    DEVMODEW* devModeIn;
    DEVMODEW* devModeOut;
    DWORD outBytes;
    DWORD mode;
};

constexpr DWORD kDevModeBytes = sizeof(DEVMODEW);

void FillDefaults(DEVMODEW& dm, const wchar_t* printerName)
{
    ZeroMemory(&dm, sizeof dm);
    if (printerName) lstrcpynW(dm.dmDeviceName, printerName, CCHDEVICENAME);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmCopies = 1;
}

} // namespace

extern "C" LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* sheetInfo, LPARAM lParam)
{
    // A property-sheet session would need the common printer UI; this driver offers no pages.
    if (sheetInfo) return -1;
    auto* header = reinterpret_cast<DocumentPropertyHeader*>(lParam);
    if (!header || header->cbSize < sizeof(DocumentPropertyHeader)) return -1;

    if (header->mode == 0 || !header->devModeOut) {
        header->outBytes = kDevModeBytes;
        return static_cast<LONG>(kDevModeBytes);
    }
    if ((header->mode & DM_OUT_BUFFER) == 0) return IDOK;
    if (header->outBytes < kDevModeBytes) return -1;

    DEVMODEW settings;
    FillDefaults(settings, header->printerName);
    // Only the fields this driver knows are taken over from the caller's settings.
    const DEVMODEW* in = header->devModeIn;
    if ((header->mode & DM_IN_BUFFER) && in && in->dmSize >= offsetof(DEVMODEW, dmCopies) + sizeof in->dmCopies) {
        if (in->dmFields & DM_ORIENTATION) settings.dmOrientation = in->dmOrientation;
        if (in->dmFields & DM_PAPERSIZE) settings.dmPaperSize = in->dmPaperSize;
        if ((in->dmFields & DM_COPIES) && in->dmCopies > 0) settings.dmCopies = in->dmCopies;
    }
    CopyMemory(header->devModeOut, &settings, sizeof settings);
    return IDOK;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
