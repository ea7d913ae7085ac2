#include "cartridge/CChipFY06WrDlg.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "datfile/DriverFiles.h"
#include "datfile/DriverPaths.h"
#include "portable/HelpFile.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/IconIds.h"
#include "progress/CProgressMeter.h"
#include "resource/HelpViewer.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/InkInfoName.h"
#include "trace/TraceScope.h"
#include "win/PaintDc.h"
#include "win/ShellOpen.h"
#include "win/WinText.h"
#include "win/Window.h"

#include <algorithm>
#include <iterator>

namespace vig {

namespace {

constexpr DWORD kMaxInkNameChars = 127;
constexpr int kPointsPerInch = 72;
constexpr COLORREF kColourBits = 0x00FFFFFF;

// The controls of each text block; the cartridge lines' block has six.
constexpr std::array kBlockControls{kIdcWarnText1, 0, kIdcWarnText3, kIdcWarnText4, kIdcWarnText5, kIdcWarnText6};

} // namespace

CChipFY06WrDlg::CChipFY06WrDlg(HWND owner, HINSTANCE resources)
    : CChipFY06WrDlg(ChipWarningVariant::Default, owner, resources)
{
}

CChipFY06WrDlg::CChipFY06WrDlg(ChipWarningVariant variant, HWND owner, HINSTANCE resources)
    : CModalDialog(static_cast<UINT>(LayoutOf(variant).templateId), owner, resources), m_Layout(LayoutOf(variant))
{
}

CChipFY06WrDlg::~CChipFY06WrDlg() = default;

std::wstring CChipFY06WrDlg::TraceName(const wchar_t* method) const
{
    return std::wstring(m_Layout.className) + L"::" + method;
}

std::wstring CChipFY06WrDlg::Text(int id) const { return id > 0 ? ResText(static_cast<UINT>(id), m_hInstance) : L""; }

int CChipFY06WrDlg::DoModal()
{
    TraceScope trace(TraceName(L"DoModal").c_str());
    if (!m_hInstance) return kWarningNotShown;
    int result = Run();
    // A dialog that failed on its way still gives the notices back.
    if (m_bNoticesTaken) {
        m_pProgressIF->ExchangeNoticeWindow(m_hPrevNoticeWnd);
        m_bNoticesTaken = false;
    }
    if (result != kWarningGoOn && result != kWarningCancel && result != kWarningJobChanged) result = kWarningNotShown;
    trace.Print(L"result = %d\n", result);
    return result;
}

void CChipFY06WrDlg::EndDialog(int result)
{
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_bNoticesTaken) {
        m_pProgressIF->ExchangeNoticeWindow(m_hPrevNoticeWnd);
        m_bNoticesTaken = false;
    }
    End(result);
}

BOOL CChipFY06WrDlg::OnInit()
{
    TraceScope trace(TraceName(L"OnInitDialog").c_str());
    if (m_pProgressIF) {
        m_hPrevNoticeWnd = m_pProgressIF->ExchangeNoticeWindow(m_hWnd);
        m_bNoticesTaken = true;
        DWORD reason = 0;
        if (!m_pProgressIF->GetWaitReason(&reason)) {
            trace.Print(L"no wait reason: end\n");
            EndDialog(kWarningJobChanged);
            return FALSE;
        }
    }
    DialogWindow().SetText(Text(kIdsChipWarningTitle));
    MakeMsgString();
    if (m_nDialogFlag == 1) BuildHelpPath();
    trace.Print(L"HelpFileName = %s\n", m_szHelpFileName.c_str());
    if (m_Layout.hasHowToBuy) m_szHowToBuy = Text(kIdsHowToBuyLink);
    SetControlAttributes();
    ShowControls();
    ComeToFront();
    // The focus is set: the system leaves it.
    return FALSE;
}

void CChipFY06WrDlg::MakeMsgString()
{
    TraceScope trace(TraceName(L"MakeMsgString").c_str());
    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    DriverFiles files;
    const bool dataFile = !identity.szPrinterName.empty() && FindDriverFilesByPrinter(identity.szPrinterName, files);
    std::size_t line = 0;
    for (int position = 0; position < kWarningLineCount; ++position) {
        if (m_anLogoError[static_cast<std::size_t>(position)] != 1) continue;
        std::wstring name = Text(kIdsCartridgeTypeBase + position);
        if (dataFile) name += ReadInkInfoName(files.dataFile, WarningInkKeyIndex(position), kMaxInkNameChars);
        trace.Print(L"position %d : %s\n", position, name.c_str());
        if (name.empty()) continue;
        m_aszLines[line++] = name;
    }
    for (int block = 0; block < m_Layout.blockCount; ++block)
        m_aszTexts[static_cast<std::size_t>(block)] = Text(BlockTextId(m_Layout, block));
}

void CChipFY06WrDlg::BuildHelpPath()
{
    const std::wstring name = Text(m_Layout.strings.helpName);
    if (name.empty()) return;
    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    std::wstring folder;
    GetDriverRegString(L"InstallPath", {identity.szDriverName, identity.szModelID, identity.szPrinterName}, folder);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    const std::wstring path = folder.empty() ? name : folder + L"\\" + name;
    // A path that does not fit is no help file rather than a cut one.
    if (FitsPathBuffer(path)) m_szHelpFileName = path;
}

void CChipFY06WrDlg::ReadBlockAttributes(int block, TextBlock& record, TraceScope& trace)
{
    const int number = block + 1;
    const auto text = [&](BlockAttribute attribute) {
        return HasAttribute(m_Layout, block, attribute) ? ToU16(Text(BlockAttributeId(m_Layout, block, attribute)))
                                                        : std::u16string();
    };
    if (const auto colour = ParseHexValue(text(BlockAttribute::Colour)))
        record.crText = static_cast<COLORREF>(*colour) & kColourBits;
    trace.Print(L"text%d color = %08x\n", number, static_cast<unsigned>(record.crText));
    if (const auto size = ParsePointSize(text(BlockAttribute::PointSize))) record.nPointSize = *size;
    trace.Print(L"text%d size = %d\n", number, record.nPointSize);
    if (HasAttribute(m_Layout, block, BlockAttribute::Face))
        record.szFace = Text(BlockAttributeId(m_Layout, block, BlockAttribute::Face));
    if (!FitsPathBuffer(record.szFace) || record.szFace.size() >= LF_FACESIZE) record.szFace.clear();
    trace.Print(L"text%d face = %s\n", number, record.szFace.c_str());
    if (const auto weight = ParseFontWeight(text(BlockAttribute::Weight))) record.nWeight = *weight;
    trace.Print(L"text%d weight = %d\n", number, record.nWeight);
}

void CChipFY06WrDlg::SetControlAttributes()
{
    TraceScope trace(TraceName(L"SetControlAttributes").c_str());
    const auto number = [&](int id) { return ParseHexValue(ToU16(Text(id))); };
    if (const auto position = number(m_Layout.strings.iconPosition)) m_IconPosition = SplitWords(*position);
    trace.Print(L"icon position = X=%d, y=%d\n", m_IconPosition.high, m_IconPosition.low);
    const bool group = ::FindResourceW(m_hInstance, MAKEINTRESOURCEW(kIdiChipWarningGroup), RT_GROUP_ICON) != nullptr;
    if (const auto size = ParseIconSize(ToU16(Text(m_Layout.strings.iconSize)))) m_IconSize = *size;
    trace.Print(L"icon size = X=%d, y=%d\n", m_IconSize.high, m_IconSize.low);
    LoadWarningIcon(group);

    const COLORREF buttonFace = ::GetSysColor(COLOR_BTNFACE);
    if (const auto background = number(m_Layout.strings.background)) {
        m_bBackground = true;
        m_crBackground = static_cast<COLORREF>(*background) & kColourBits;
        m_hBackBrush.Reset(::CreateSolidBrush(m_crBackground));
    }
    trace.Print(L"dlg bg color = %08x\n", static_cast<unsigned>(m_bBackground ? m_crBackground : buttonFace));

    // The dialog's own font gives what a block does not set.
    LOGFONTW base{};
    const HFONT dialogFont = reinterpret_cast<HFONT>(DialogWindow().Send(WM_GETFONT));
    if (!dialogFont || !::GetObjectW(dialogFont, sizeof base, &base))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
    const HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);

    for (int block = 0; block < m_Layout.blockCount; ++block) {
        TextBlock& record = m_aBlocks[static_cast<std::size_t>(block)];
        record.crText = ::GetSysColor(COLOR_BTNTEXT);
        record.crBack = m_bBackground ? m_crBackground : buttonFace;
        ReadBlockAttributes(block, record, trace);
        LOGFONTW font = base;
        if (record.nPointSize > 0) font.lfHeight = -::MulDiv(record.nPointSize, dotsPerInch, kPointsPerInch);
        font.lfWidth = 0;
        if (record.nWeight > 0) font.lfWeight = record.nWeight;
        font.lfItalic = FALSE;
        font.lfUnderline = record.bUnderline ? TRUE : FALSE;
        font.lfStrikeOut = FALSE;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = PROOF_QUALITY;
        font.lfPitchAndFamily = FF_SWISS;
        if (!record.szFace.empty()) {
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
            record.szFace.copy(font.lfFaceName, LF_FACESIZE - 1);
        }
        record.hFont.Reset(::CreateFontIndirectW(&font));
        if (!record.hFont) continue;
        const WPARAM handle = reinterpret_cast<WPARAM>(record.hFont.Get());
        if (block == kWarningLineBlock) {
            for (const int id : kIdcWarnLines) DialogWindow().Item(id).Send(WM_SETFONT, handle, FALSE);
        } else {
            DialogWindow().Item(kBlockControls[static_cast<std::size_t>(block)]).Send(WM_SETFONT, handle, FALSE);
        }
    }
}

void CChipFY06WrDlg::LoadWarningIcon(bool group)
{
    // The resource module's group; else the bitmap module's icon (the resource module's without one).
    HMODULE source = m_hInstance;
    int id = kIdiChipWarningGroup;
    if (!group) {
        id = kIdiChipWarningBitmapModule;
        if (const HMODULE bitmaps = CurrentBitmapModule()) source = bitmaps;
    }
    m_hIcon.Reset(
        static_cast<HICON>(::LoadImageW(source, MAKEINTRESOURCEW(id), IMAGE_ICON, m_IconSize.high, m_IconSize.low, 0)));
}

void CChipFY06WrDlg::ShowControls()
{
    const Window dialog = DialogWindow();
    dialog.Item(kIdcWarnGoOn).Show(SW_SHOW);
    dialog.Item(IDCANCEL).Show(SW_SHOW);
    ::SetFocus(dialog.Item(kIdcWarnGoOn).Handle());
    dialog.Item(kIdcWarnHelp).Show(IsExistingFile(m_szHelpFileName) ? SW_SHOW : SW_HIDE);
    if (m_Layout.hasHowToBuy) dialog.Item(kIdcWarnHowToBuy).Show(m_szHowToBuy.empty() ? SW_HIDE : SW_SHOW);
    dialog.Item(kIdcWarnText1).SetText(m_aszTexts[0]);
    dialog.Item(kIdcWarnText1).Show(SW_SHOW);
    dialog.Item(kIdcWarnText2).Show(SW_HIDE);
    for (std::size_t line = 0; line < kIdcWarnLines.size(); ++line) {
        dialog.Item(kIdcWarnLines[line]).SetText(m_aszLines[line]);
        dialog.Item(kIdcWarnLines[line]).Show(SW_SHOW);
    }
    for (int block = kWarningLineBlock + 1; block < m_Layout.blockCount; ++block) {
        const Window text = dialog.Item(kBlockControls[static_cast<std::size_t>(block)]);
        text.SetText(m_aszTexts[static_cast<std::size_t>(block)]);
        text.Show(SW_SHOW);
    }
}

void CChipFY06WrDlg::ComeToFront()
{
    ::ShowWindow(m_hWnd, SW_SHOW);
    if (!::SetForegroundWindow(m_hWnd)) {
        // Another program has the foreground: on top for a moment, so that the user sees it.
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

int CChipFY06WrDlg::BlockOf(HWND control) const
{
    const int id = ::GetDlgCtrlID(control);
    for (const int line : kIdcWarnLines)
        if (id == line) return kWarningLineBlock;
    for (int block = 0; block < m_Layout.blockCount; ++block)
        if (block != kWarningLineBlock && kBlockControls[static_cast<std::size_t>(block)] == id) return block;
    return -1;
}

HBRUSH CChipFY06WrDlg::OnCtlColor(HDC dc, HWND control, UINT message)
{
    const HBRUSH background = m_bBackground ? m_hBackBrush.Get() : ::GetSysColorBrush(COLOR_BTNFACE);
    if (!control) return background;
    if (message == WM_CTLCOLORSTATIC) {
        const int block = BlockOf(control);
        if (block >= 0) {
            const TextBlock& record = m_aBlocks[static_cast<std::size_t>(block)];
            ::SetTextColor(dc, record.crText);
            ::SetBkColor(dc, record.crBack);
            return background;
        }
    }
    if (m_bBackground) {
        ::SetBkColor(dc, m_crBackground);
        return background;
    }
    return CModalDialog::OnCtlColor(dc, control, message);
}

void CChipFY06WrDlg::OnPaint()
{
    PaintDc paint(m_hWnd);
    if (!paint.Get() || !m_hIcon) return;
    ::DrawIconEx(paint.Get(), m_IconPosition.high, m_IconPosition.low, m_hIcon.Get(), m_IconSize.high, m_IconSize.low,
                 0, nullptr, DI_NORMAL);
}

void CChipFY06WrDlg::OnCommand(int id, UINT code)
{
    if (code != BN_CLICKED) {
        Default();
        return;
    }
    switch (id) {
    case kIdcWarnGoOn:
        EndDialog(kWarningGoOn);
        break;
    case IDCANCEL:
        EndDialog(kWarningCancel);
        break;
    case kIdcWarnHelp:
        OnHelpBtn();
        break;
    case kIdcWarnHowToBuy:
        if (m_Layout.hasHowToBuy) OnHowToBuyBtn();
        break;
    default:
        Default();
        break;
    }
}

void CChipFY06WrDlg::OnClose() { EndDialog(kWarningCancel); }

void CChipFY06WrDlg::OnHelpBtn()
{
    TraceScope trace(TraceName(L"OnHelpBtn").c_str());
    if (m_szHelpFileName.empty()) return;
    // Owned by the desktop: the help stays open after the warning.
    const HWND desktop = ::GetDesktopWindow();
    if (IsHelpFile(ToU16(m_szHelpFileName)))
        OpenHtmlHelp(desktop, m_szHelpFileName, kHtmlHelpDisplayTopic, 0);
    else
        OpenClassicHelp(desktop, m_szHelpFileName, HELP_FORCEFILE, 0);
}

void CChipFY06WrDlg::OnHowToBuyBtn()
{
    TraceScope trace(TraceName(L"OnHowToBuyBtn").c_str());
    // Only a web address or an existing file: a text of the module never starts a program.
    if (IsWebAddress(m_szHowToBuy) || IsExistingFile(m_szHowToBuy)) {
        const int result = ShellOpen(m_hWnd, m_szHowToBuy);
        trace.Print(L"ShellExecute : %d\n", result);
    }
}

void CChipFY06WrDlg::OnProgressIFStatus(WPARAM, LPARAM)
{
    // The scope's line is the notice's trace line.
    TraceScope trace(TraceName(L"OnProgressIFStatus").c_str());
    EndDialog(kWarningJobChanged);
}

void CChipFY06WrDlg::OnProgressIFWait(WPARAM wParam, LPARAM lParam)
{
    TraceScope trace(TraceName(L"OnProgressIFWait").c_str());
    if (m_hWndOwner) ::PostMessageW(m_hWndOwner, WM_PROGRESSIF_WAIT, wParam, lParam);
    EndDialog(kWarningJobChanged);
}

LRESULT CChipFY06WrDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_PROGRESSIF_STATUS:
        OnProgressIFStatus(wParam, lParam);
        return TRUE;
    case WM_PROGRESSIF_WAIT:
        OnProgressIFWait(wParam, lParam);
        return TRUE;
    default:
        return CModalDialog::WindowProc(message, wParam, lParam);
    }
}

} // namespace vig
