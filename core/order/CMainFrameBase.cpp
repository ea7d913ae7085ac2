#include "order/CMainFrameBase.h"

#include "alert/CConfirm.h"
#include "order/PackagePrint.h"
#include "order/portable/PackageBitmapLayout.h"
#include "order/portable/PackageInkChoice.h"
#include "order/portable/PackagePlacement.h"
#include "order/portable/PerInkNames.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "registry/RegistryKey.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/SelectedPalette.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vig::order {

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr std::size_t kMaxPaletteEntries = 256;
constexpr std::size_t kImageSizeField = 20; // of the 40-byte header

// A logical palette of the colour table that follows the header (blue, green, red, reserved).
UniquePalette MakePalette(const std::vector<unsigned char>& bitmap, const BitmapLayout& layout)
{
    const std::size_t count = std::min(layout.colourCount, kMaxPaletteEntries);
    if (count == 0) return {};
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = kPaletteVersion;
    palette->palNumEntries = static_cast<WORD>(count);
    const unsigned char* table = bitmap.data() + layout.headerSize;
    for (std::size_t i = 0; i < count; ++i) {
        PALETTEENTRY& entry = palette->palPalEntry[i];
        entry.peRed = table[i * 4 + 2];
        entry.peGreen = table[i * 4 + 1];
        entry.peBlue = table[i * 4];
        entry.peFlags = 0;
    }
    return UniquePalette(::CreatePalette(palette));
}

} // namespace

std::vector<unsigned char> CopyBitmapResource(HMODULE module, std::uint16_t id)
{
    if (!module || id == 0) return {};
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
    if (!found) return {};
    const HGLOBAL loaded = ::LoadResource(module, found);
    const DWORD size = ::SizeofResource(module, found);
    const auto* data = loaded ? static_cast<const unsigned char*>(::LockResource(loaded)) : nullptr;
    if (!data || size == 0) return {};
    return std::vector<unsigned char>(data, data + size);
}

CMainFrameBase::CMainFrameBase(UINT templateId, HINSTANCE resources, PackagePopupTexts texts) noexcept
    : CModelessDialog(templateId, nullptr, resources), m_Texts(std::move(texts))
{
}

BOOL CMainFrameBase::OnInit() { return OnInitDialog(); }

BOOL CMainFrameBase::OnInitDialog() { return TRUE; }

void CMainFrameBase::OnPaint() {}

void CMainFrameBase::TakeControls() noexcept
{
    m_hPrintButton = ::GetDlgItem(m_hWnd, kIdcPackagePrint);
    m_hCloseButton = ::GetDlgItem(m_hWnd, kIdcPackageClose);
    m_hCheckBox = ::GetDlgItem(m_hWnd, kIdcPackageNoMoreNotice);
    m_hShopButton = ::GetDlgItem(m_hWnd, kIdcPackageShop);
}

BOOL CMainFrameBase::FinishStart(bool chosen, bool withShop)
{
    if (!chosen || !SetControlTexts(withShop)) {
        End(IDCANCEL, kStartFailed);
        return FALSE;
    }
    if (IsEndState(m_Texts.stateText) && m_hPrintButton) ::EnableWindow(m_hPrintButton, FALSE);
    return TRUE;
}

bool CMainFrameBase::SetControlTexts(bool withShop)
{
    struct Caption {
        int control; // 0: the window
        UINT string;
    };
    const Caption captions[] = {
        {0, kIdsPackageCaption},
        {kIdcPackagePrint, kIdsPackagePrint},
        {kIdcPackageClose, kIdsPackageClose},
        {kIdcPackageNoMoreNotice, kIdsPackageNoMoreNotice},
        {kIdcPackageShop, kIdsPackageShop},
    };
    const Window dialog = DialogWindow();
    for (const Caption& caption : captions) {
        if (caption.control == kIdcPackageShop && !withShop) continue;
        std::wstring text;
        if (!LoadResString(text, caption.string, m_hInstance)) return false;
        (caption.control == 0 ? dialog : dialog.Item(caption.control)).SetText(text);
    }
    return true;
}

void CMainFrameBase::OnCommand(int id, UINT code)
{
    if (code != BN_CLICKED) {
        Default();
        return;
    }
    switch (id) {
    case kIdcPackagePrint:
        OnPrintImage();
        return;
    case kIdcPackageShop:
        OnOpenUrl();
        return;
    case kIdcPackageClose:
    case IDOK:
        OnOK();
        return;
    case IDCANCEL:
        OnCancel();
        return;
    default:
        Default();
        return;
    }
}

void CMainFrameBase::OnOK()
{
    TraceScope trace(L"CMainFrameBase::OnOK");
    if (m_hCheckBox && ::SendMessageW(m_hCheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        RegistryKey key(HKEY_CURRENT_USER, PerInkKeyPath(m_Texts.printerKeyPath, m_Texts.inkNumber), KEY_ALL_ACCESS);
        const bool written = key.Open(true) && key.WriteNumber(L"IsPopup", 1);
        trace.Print(L"IsPopup written : %d\n", written ? 1 : 0);
    }
    End(IDOK, kClosed);
}

void CMainFrameBase::OnCancel() { OnOK(); }

void CMainFrameBase::OnPrintImage() { ConfirmAndPrint(); }

void CMainFrameBase::OnOpenUrl() {}

void CMainFrameBase::EnableButtons(bool enable) const noexcept
{
    for (const HWND button : {m_hPrintButton, m_hCloseButton, m_hShopButton})
        if (button) ::EnableWindow(button, enable ? TRUE : FALSE);
}

void CMainFrameBase::ConfirmAndPrint()
{
    EnableButtons(false);
    CConfirm confirm(m_hWnd, m_hInstance);
    if (confirm.DoModal() == IDOK) OnPrintImageType1_2();
    EnableButtons(true);
}

void CMainFrameBase::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (id != kIdcPackagePicture || m_wBitmapId == 0) return;
    std::vector<unsigned char> bitmap = CopyBitmapResource(CurrentBitmapModule(), m_wBitmapId);
    BitmapLayout layout;
    if (!ScreenBitmapLayout(bitmap.data(), bitmap.size(), layout)) return;
    const int height = layout.height < 0 ? -layout.height : layout.height;
    const PictureOrigin origin =
        CentreInItem(item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, layout.width, height);
    m_iOriginX = origin.x;
    m_iOriginY = origin.y;
    // The image-size field of the copy (never of the resource itself, which is read-only).
    const auto imageSize = static_cast<DWORD>(bitmap.size());
    std::memcpy(bitmap.data() + kImageSizeField, &imageSize, sizeof(imageSize));

    const UniquePalette palette = MakePalette(bitmap, layout);
    const SelectedPalette selected(item.hDC, palette.Get(), false);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bitmap.data());
    ::SetDIBitsToDevice(item.hDC, item.rcItem.left + origin.x, item.rcItem.top + origin.y,
                        static_cast<DWORD>(layout.width & ~1), static_cast<DWORD>(height), 0, 0, 0,
                        static_cast<UINT>(height), bitmap.data() + layout.bitsOffset, info, DIB_RGB_COLORS);
}

void CMainFrameBase::OnPrintImageType1_2()
{
    TraceScope trace(L"CMainFrameBase::OnPrintImageType1_2");
    const HMODULE bitmaps = CurrentBitmapModule();
    if (!bitmaps) {
        trace.Print(L"error : hInst == NULL\n");
        return;
    }
    if (m_wBitmapId == 0) {
        trace.Print(L"error : BMP ID == 0\n");
        return;
    }
    trace.Print(L"lpDriverName = %s\n", m_Texts.driverName.c_str());
    trace.Print(L"lpPrinterName = %s\n", m_Texts.printerName.c_str());
    trace.Print(L"lpPortName = %s\n", m_Texts.portName.c_str());
    trace.Print(L"Target Bitmap ID = %d\n", static_cast<int>(m_wBitmapId));
    PrintPackagePicture(trace, m_Texts.printerName, DialogWindow().Text(),
                        Window(::GetDlgItem(m_hWnd, kIdcPackagePicture)), CopyBitmapResource(bitmaps, m_wBitmapId));
}

} // namespace vig::order
