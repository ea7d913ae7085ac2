#include "order/PackagePrint.h"

#include "order/portable/PackageBitmapLayout.h"
#include "order/portable/PackagePlacement.h"
#include "win/Handles.h"
#include "win/WindowDc.h"

#include <winspool.h>

#include <cstddef>

namespace vig::order {

namespace {

constexpr std::size_t kMaxDocumentNameChars = 128;

// The settings that printer information of `level` holds; empty when none.
std::vector<unsigned char> SettingsOfLevel(HANDLE printer, DWORD level)
{
    DWORD needed = 0;
    ::GetPrinterW(printer, level, nullptr, 0, &needed);
    if (needed == 0) return {};
    std::vector<unsigned char> buffer(needed);
    if (!::GetPrinterW(printer, level, buffer.data(), needed, &needed)) return {};
    const DEVMODEW* settings = nullptr;
    if (level == 9 && buffer.size() >= sizeof(PRINTER_INFO_9W))
        settings = reinterpret_cast<const PRINTER_INFO_9W*>(buffer.data())->pDevMode;
    else if (level == 8 && buffer.size() >= sizeof(PRINTER_INFO_8W))
        settings = reinterpret_cast<const PRINTER_INFO_8W*>(buffer.data())->pDevMode;
    else if (level == 2 && buffer.size() >= sizeof(PRINTER_INFO_2W))
        settings = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pDevMode;
    if (!settings) return {};
    // The settings lie inside the buffer; their own sizes are checked against its end.
    const auto* begin = reinterpret_cast<const unsigned char*>(settings);
    const unsigned char* end = buffer.data() + buffer.size();
    if (begin < buffer.data() || begin >= end) return {};
    const auto available = static_cast<std::size_t>(end - begin);
    if (available < offsetof(DEVMODEW, dmFields)) return {};
    const std::size_t size = static_cast<std::size_t>(settings->dmSize) + settings->dmDriverExtra;
    if (settings->dmSize < offsetof(DEVMODEW, dmFields) || size > available) return {};
    return std::vector<unsigned char>(begin, begin + size);
}

} // namespace

std::vector<unsigned char> ReadPrinterSettings(const std::wstring& printerName)
{
    UniquePrinter printer;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!::OpenPrinterW(const_cast<LPWSTR>(printerName.c_str()), printer.Put(), &defaults)) return {};
    for (const DWORD level : {9u, 8u, 2u}) {
        std::vector<unsigned char> settings = SettingsOfLevel(printer.Get(), level);
        if (!settings.empty()) return settings;
    }
    return {};
}

void PrintPackagePicture(TraceScope& trace, const std::wstring& printerName, const std::wstring& documentName,
                         const Window& pictureControl, const std::vector<unsigned char>& bitmap)
{
    const std::vector<unsigned char> settings = ReadPrinterSettings(printerName);
    if (settings.empty()) {
        trace.Print(L"Failed to get DEVMODE\n");
        return;
    }
    const UniqueDc printer(
        ::CreateDCW(L"WINSPOOL", printerName.c_str(), nullptr, reinterpret_cast<const DEVMODEW*>(settings.data())));
    if (!printer) {
        trace.Print(L"::CreateDC failed\n");
        return;
    }
    const std::wstring name = documentName.substr(0, kMaxDocumentNameChars);
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = name.c_str();
    const int started = ::StartDocW(printer.Get(), &document);
    trace.Print(L"StartDoc : ret = %d, lasterror = %d\n", started, static_cast<int>(::GetLastError()));
    const int pageStarted = ::StartPage(printer.Get());
    trace.Print(L"StartPage : ret = %d, lasterror = %d\n", pageStarted, static_cast<int>(::GetLastError()));

    int screenX = 0;
    int screenY = 0;
    {
        const WindowDc screen(pictureControl.Handle());
        screenX = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
        screenY = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }
    const int printerX = ::GetDeviceCaps(printer.Get(), LOGPIXELSX);
    const int printerY = ::GetDeviceCaps(printer.Get(), LOGPIXELSY);

    BitmapLayout layout;
    if (PrintBitmapLayout(bitmap.data(), bitmap.size(), layout)) {
        const int height = layout.height < 0 ? -layout.height : layout.height;
        const PrintRect place = PlaceOnPaper(layout.width, height, screenX, screenY, printerX, printerY);
        trace.Print(L"Print place : %d, %d, %d, %d\n", place.x, place.y, place.width, place.height);
        ::StretchDIBits(printer.Get(), place.x, place.y, place.width, place.height, 0, 0, layout.width, height,
                        bitmap.data() + layout.bitsOffset, reinterpret_cast<const BITMAPINFO*>(bitmap.data()),
                        DIB_RGB_COLORS, SRCCOPY);
    } else {
        trace.Print(L"error : the bitmap resource is not whole\n");
    }

    const int pageEnded = ::EndPage(printer.Get());
    trace.Print(L"EndPage : ret = %d, lasterror = %d\n", pageEnded, static_cast<int>(::GetLastError()));
    const int ended = ::EndDoc(printer.Get());
    trace.Print(L"EndDoc : ret = %d, lasterror = %d\n", ended, static_cast<int>(::GetLastError()));
}

} // namespace vig::order
