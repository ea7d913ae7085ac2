// The registry tests' own printer driver: one library as driver file and configuration module. The
// spooler asks it for a printer's document settings when the printer is added; nothing else is used.

#include <windows.h>
#include <compstui.h>

namespace {

// The document-properties request the spooler passes in lParam (declared in the driver kit's
// winddiui.h, which mingw-w64 lacks).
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

} // namespace

extern "C" LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* sheetInfo, LPARAM lParam)
{
    if (sheetInfo) return -1; // no property pages
    auto* header = reinterpret_cast<DocumentPropertyHeader*>(lParam);
    if (!header || header->cbSize < sizeof(DocumentPropertyHeader)) return -1;
    if (header->mode == 0 || !header->devModeOut) {
        header->outBytes = sizeof(DEVMODEW);
        return sizeof(DEVMODEW);
    }
    if ((header->mode & DM_OUT_BUFFER) == 0) return IDOK;
    if (header->outBytes < sizeof(DEVMODEW)) return -1;
    DEVMODEW settings = {};
    if (header->printerName) ::lstrcpynW(settings.dmDeviceName, header->printerName, CCHDEVICENAME);
    settings.dmSpecVersion = DM_SPECVERSION;
    settings.dmSize = sizeof settings;
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    settings.dmOrientation = DMORIENT_PORTRAIT;
    settings.dmPaperSize = DMPAPER_A4;
    *header->devModeOut = settings;
    return IDOK;
}
