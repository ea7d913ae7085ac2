// The tray menu: menu 801 of the resource module with the printer's name as its default item, and
// the extra items that the driver's "Menu" description names (utility calls, programs, the driver
// update, ink ordering, addresses), drawn by this window.

#include "CMainFrame.h"

#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "launch/ParameterFile.h"
#include "portable/ParameterText.h"
#include "portable/Text.h"
#include "portable/TrayCommandText.h"
#include "registry/UsrDatRegistry.h"
#include "resource/MessageBox.h"
#include "resource/RegRead.h"
#include "resource/ResString.h"
#include "trace/TrayLog.h"
#include "win/SelectedObject.h"
#include "win/WindowDc.h"
#include "win/WinText.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

namespace vig {

namespace {

// The values under this key are named by the decimal item id, apart from "Separators", which holds
// positions.
std::wstring MenuKeyPath(const std::wstring& driverName) { return DriverKeyPath(driverName) + L"\\Menu"; }

std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Fetched anew for each measuring and drawing, so both work with the same font and follow a change
// in the user's settings. The result is empty when the system gives no metrics.
UniqueFont MenuFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return UniqueFont();
    return UniqueFont(::CreateFontIndirectW(&metrics.lfMenuFont));
}

void OpenThroughShell(HWND owner, const std::wstring& program, const std::wstring& parameters)
{
    ::ShellExecuteW(owner, L"open", program.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                    SW_SHOWNORMAL);
}

} // namespace

bool CMainFrame::BuildMenu()
{
    m_hMenuBar.Reset(::LoadMenuW(m_hResModule.Get(), MAKEINTRESOURCEW(kIdmTrayMenu)));
    m_hPopup = m_hMenuBar ? ::GetSubMenu(m_hMenuBar.Get(), 0) : nullptr;
    if (!m_hPopup) return false;
    m_bRtl = IsRtlOS();
    ::ModifyMenuW(m_hPopup, 0, MF_BYPOSITION | MF_STRING, kIdmOpenStatus, Key().c_str());
    ::SetMenuDefaultItem(m_hPopup, kIdmOpenStatus, FALSE);
    if (m_bRtl) {
        for (UINT id : {kIdmOpenStatus, kIdmOpenPreferences}) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            if (!::GetMenuItemInfoW(m_hPopup, id, FALSE, &info)) continue;
            info.fType |= MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
            ::SetMenuItemInfoW(m_hPopup, id, FALSE, &info);
        }
    }
    return true;
}

bool CMainFrame::IsRtlOS() const
{
    wchar_t text[MAX_PATH] = {};
    ::GetMenuStringW(m_hPopup, kIdmOpenPreferences, text, MAX_PATH, MF_BYCOMMAND);
    return HasRightToLeftText(text);
}

// Loads the description on each call, by printer first and by driver when that fails. A missing
// description and a missing value both give an empty text, and callers treat them alike.
std::wstring CMainFrame::MenuValue(int id) const
{
    CDatReader reader;
    if (!reader.LoadByPrinter(m_szPrinterName) && !reader.LoadByDriver(m_szDriverName)) return {};
    return reader.GetPrivateRegString(MenuKeyPath(m_szDriverName), std::to_wstring(id));
}

std::wstring CMainFrame::GetDepExeName() const
{
    std::wstring depExe;
    if (!GetDriverRegString(L"DepExe", {m_szDriverName, m_szModelID, m_szPrinterName}, depExe)) return {};
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole:
    // C:\X\tool.exe and tool.exe both become TOOL.EXE.
    return Upper(depExe.substr(depExe.rfind(L'\\') + 1));
}

// The key's existence alone counts, and no value in it is read. The machine's registry is asked
// first, then the user-data library.
bool CMainFrame::IsEnableInkOrder() const
{
    const std::wstring path = L"Software\\NORVA\\" + m_szDriverName + L" IO_URL";
    if (RegKeyExists(HKEY_LOCAL_MACHINE, path.c_str())) return true;
    UsrDatRegistry key(path);
    return key.Open();
}

bool CMainFrame::IsInkOrderMenu(int id, const std::wstring& depExe) const
{
    // An empty name would be found in any text, so every item holding "MENU" would pass for the
    // ink order item.
    if (depExe.empty()) return false;
    const std::wstring path = MenuKeyPath(m_szDriverName);
    std::wstring value;
    // The presence of the key, not of the value, picks the source. Once the machine key exists, a
    // value missing there is not looked up in the driver's description.
    if (RegKeyExists(HKEY_LOCAL_MACHINE, path.c_str())) ReadRegText(HKEY_LOCAL_MACHINE, path.c_str(), std::to_wstring(id).c_str(), value);
    else value = MenuValue(id);
    value = Upper(value);
    return value.find(depExe) != std::wstring::npos && value.find(L"MENU") != std::wstring::npos;
}

// Splits the path at its last backslash: C:\Drv\Upd.exe gives UPD.EXE and C:\Drv. A path with no
// folder or with nothing after the backslash is refused, so callers never search for an empty file
// name. The name is in upper case for those searches, while the folder keeps its spelling.
bool CMainFrame::GetDriverUpdateExeName(std::wstring& fileName, std::wstring& folder) const
{
    std::wstring path;
    if (!GetDriverRegString(L"DriverUpdateName", {m_szDriverName, m_szModelID, m_szPrinterName}, path)) return false;
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos || slash + 1 >= path.size()) return false;
    fileName = Upper(path.substr(slash + 1));
    folder = path.substr(0, slash);
    return true;
}

// An id of 0 never matches, so 0 in m_nDriverUpdateId stands for no update item.
bool CMainFrame::IsDriverUpdateMenu(int id) const { return id != 0 && id == m_nDriverUpdateId; }

void CMainFrame::AddExMenu()
{
    TrayLog(L"CMainFrame::AddExMenu");
    if (!m_hPopup) return;
    ::AppendMenuW(m_hPopup, MF_SEPARATOR, 0, nullptr);
    CDatReader reader;
    if (!reader.LoadByPrinter(m_szPrinterName) && !reader.LoadByDriver(m_szDriverName)) return;
    const std::wstring menuPath = MenuKeyPath(m_szDriverName);
    const std::wstring depExe = GetDepExeName();
    const bool inkOrderEnabled = IsEnableInkOrder();
    int inkOrderId = 0;
    for (int id = kFirstExtraItemId; id <= kLastExtraItemId && inkOrderId == 0; ++id)
        if (IsInkOrderMenu(id, depExe)) inkOrderId = id;
    std::wstring updateFile;
    std::wstring updateFolder;
    const bool hasUpdate = GetDriverUpdateExeName(updateFile, updateFolder);
    const std::vector<int> separators = ParseSeparatorList(ToU16(reader.GetPrivateRegString(menuPath, L"Separators")));
    std::size_t nextSeparator = 0;
    const HMODULE pictures = m_hBmpModule ? m_hBmpModule.Get() : m_hResModule.Get();
    int added = 0;
    for (int id = kFirstExtraItemId; id <= kLastExtraItemId; ++id) {
        const std::wstring value = reader.GetPrivateRegString(menuPath, std::to_wstring(id));
        if (value.empty()) continue;
        ExtraItem& item = m_ExtraItems[static_cast<std::size_t>(id - kFirstExtraItemId)];
        item.id = id;
        LoadResString(item.text, static_cast<UINT>(id), m_hResModule.Get());
        if (item.text.size() >= MAX_PATH) item.text.resize(MAX_PATH - 1);
        if (id == inkOrderId && !inkOrderEnabled) item.text.clear();
        if (item.text.empty()) continue;
        ++added;
        if (nextSeparator < separators.size() && separators[nextSeparator] == added) {
            ::AppendMenuW(m_hPopup, MF_SEPARATOR, 0, nullptr);
            ++nextSeparator;
        }
        item.bitmap.Reset(::LoadBitmapW(pictures, MAKEINTRESOURCEW(id)));
        if (hasUpdate && Upper(value).find(updateFile) != std::wstring::npos) m_nDriverUpdateId = id;
        TrayLogPair(L"ValueName", std::to_wstring(id).c_str());
        TrayLogPair(L"MenuName", item.text.c_str());
        TrayLogValue(L"Bmp Handle", item.bitmap ? 1 : 0);
        TrayLogValue(L"ID", id);
        const BOOL appended = ::AppendMenuW(m_hPopup, MF_OWNERDRAW, static_cast<UINT_PTR>(id),
                                            reinterpret_cast<LPCWSTR>(&item));
        TrayLogValue(L"AppendMenu", appended ? 1 : 0);
    }
}

void CMainFrame::OnMeasureItem(MEASUREITEMSTRUCT& measure) const
{
    const auto* item = reinterpret_cast<const ExtraItem*>(measure.itemData);
    if (measure.CtlType != ODT_MENU || !item) return;
    const UniqueFont font = MenuFont();
    SIZE size{};
    {
        // Measuring comes without a device context, so a screen one is used. The menu font has to
        // be selected into it, or the width would be that of the context's default font.
        const WindowDc screen(nullptr);
        const SelectedObject selected(screen.Get(), font.Get());
        ::GetTextExtentPoint32W(screen.Get(), item->text.c_str(), static_cast<int>(item->text.size()), &size);
    }
    // An item without a bitmap gets 20 pixels, the same as one with a bitmap 16 wide (16 + 4).
    // OnDrawItem works out the same number as d and starts the text at d + 10, so the two must
    // change together.
    int bitmapWidth = 20;
    if (item->bitmap) {
        BITMAP info{};
        ::GetObjectW(item->bitmap.Get(), sizeof info, &info);
        bitmapWidth = info.bmWidth + 4;
    }
    // Room for the text where it is drawn (after the bitmap) and the check mark's width.
    measure.itemWidth = static_cast<UINT>(size.cx + ::GetSystemMetrics(SM_CXMENUCHECK) + bitmapWidth + 10);
    measure.itemHeight = static_cast<UINT>(::GetSystemMetrics(SM_CYMENU));
}

void CMainFrame::OnDrawItem(const DRAWITEMSTRUCT& draw) const
{
    const auto* item = reinterpret_cast<const ExtraItem*>(draw.itemData);
    if (draw.CtlType != ODT_MENU || !item) return;
    const HDC dc = draw.hDC;
    const RECT& rect = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const COLORREF fill = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    // The whole rectangle is painted first, because the item is drawn again when the selection
    // moves and the old highlight would otherwise stay around the text.
    const UniqueBrush brush(::CreateSolidBrush(fill));
    ::FillRect(dc, &rect, brush.Get());

    int d = 20;
    if (item->bitmap) {
        BITMAP info{};
        ::GetObjectW(item->bitmap.Get(), sizeof info, &info);
        d = info.bmWidth + 4;
        const int x = m_bRtl ? rect.right - 4 - info.bmWidth : rect.left + 4;
        // Centres the bitmap in the row: with top 40, bottom 60 and a bitmap 16 high, y is 40 +
        // (20 - 16) / 2 = 42.
        const int y = rect.top + (rect.bottom - rect.top - info.bmHeight) / 2;
        const UniqueDc memory(::CreateCompatibleDC(dc));
        {
            // A bitmap can be selected into only one device context at a time. The inner block
            // takes it out again before the memory context is deleted.
            const SelectedObject chosen(memory.Get(), item->bitmap.Get());
            ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory.Get(), 0, 0, SRCCOPY);
        }
        if (IsDriverUpdateMenu(item->id)) {
            // An icon loaded with LR_SHARED belongs to the system and must not be destroyed here.
            const auto shield = static_cast<HICON>(::LoadImageW(nullptr, IDI_SHIELD, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                                ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
            // The shield is drawn over the bitmap, 12 by 12 at an offset of 5 for a bitmap of 16
            // by 16. The size has to stay above 0, since DrawIconEx takes 0 as a request for the
            // icon's own size.
            if (shield && info.bmWidth > 4 && info.bmHeight > 4)
                ::DrawIconEx(dc, x + 5, y + 5, shield, info.bmWidth - 4, info.bmHeight - 4, 0, nullptr, DI_NORMAL);
            TrayLog(L"DriverUpdateMenuDrawn");
        }
    }
    const UniqueFont font = MenuFont();
    // Declared after the font, so the old font is back in the context before this one is deleted.
    const SelectedObject chosenFont(dc, font.Get());
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    ::SetBkColor(dc, fill);
    RECT textRect = rect;
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (m_bRtl) {
        // The text gives way on the side where the bitmap stands, here the right. With a bitmap 16
        // wide, d is 20 and the text ends 30 pixels before the edge.
        textRect.right -= d + 10;
        format |= DT_RIGHT | DT_RTLREADING;
        if (::SetTextAlign(dc, TA_RTLREADING) == GDI_ERROR) TrayLog(L"GDI Error");
    } else {
        textRect.left += d + 10;
        format |= DT_LEFT;
    }
    ::DrawTextW(dc, item->text.c_str(), static_cast<int>(item->text.size()), &textRect, format);
}

void CMainFrame::OnUniAux(int id)
{
    TrayLogValue(L"CMainFrame::OnAux : id", id);
    const std::wstring param = MenuValue(id);
    TrayLogPair(L"CMainFrame::OnAux : Param", param.c_str());
    if (param.empty()) return;
    if (id >= kFirstShellItemId) {
        TrayLog(L"over ID:950 param");
        const ProgramAndParameters parts = SplitShellItem(ToU16(param));
        TrayLogPair(L"ExeName", ToWide(parts.program).c_str());
        TrayLogPair(L"parameter", ToWide(parts.parameters).c_str());
        OpenThroughShell(m_hWnd, ToWide(parts.program), ToWide(parts.parameters));
        return;
    }
    if (CUtyCall::IsUtyCallMenu(m_szDriverName, m_szPrinterName, m_szModelID, param)) {
        TrayLogPair(L"CMainFrame::OnUniAux : UtyCall Param", param.c_str());
        m_UtyCall.StartUtyCall(m_szPrinterName, param);
        return;
    }
    std::wstring updateFile;
    std::wstring updateFolder;
    if (GetDriverUpdateExeName(updateFile, updateFolder) && Upper(param).find(updateFile) != std::wstring::npos) {
        TrayLog(L"DriverUpdate(Unicode)");
        const std::u16string command = ExpandDriverUpdateCommand(ToU16(param), ToU16(updateFolder));
        const ProgramAndParameters parts = SplitDriverUpdateCommand(command);
        TrayLogPair(L"Driver update exe", ToWide(parts.program).c_str());
        TrayLogPair(L"Driver update param", ToWide(parts.parameters).c_str());
        OpenThroughShell(m_hWnd, ToWide(parts.program), ToWide(parts.parameters));
        return;
    }
    RefreshPortName();
    TrayLogPair(L"m_szPrinterName", m_szPrinterName.c_str());
    TrayLogPair(L"m_szPortName", m_szPortName.c_str());
    TrayLogPair(L"m_szModelID", m_szModelID.c_str());
    TrayLogPair(L"m_szDriverName", m_szDriverName.c_str());
    const std::size_t blank = param.find(L' ');
    if (blank == std::wstring::npos) {
        StartExe(param, param);
        return;
    }
    const std::u16string text = ToU16(param.substr(blank + 1)) + u"\n" + QuotedOption(u"P", ToU16(m_szPrinterName)) +
                                u"\n" + QuotedOption(u"M", ToU16(m_szModelID)) + u"\n" +
                                QuotedOption(u"D", ToU16(m_szDriverName)) + u"\n" + QuotedOption(u"O", ToU16(m_szPortName));
    std::wstring file;
    if (!WriteParameterFile(ToWide(text), file, false)) return;
    const std::wstring program = param.substr(0, blank);
    if (!StartExe(program + L" /FU \"" + file + L"\"", program)) DeleteParameterFile(file);
}

} // namespace vig
