/*
 * Fills a reminder dialog from the order information handed to it, and asks the printer itself
 * when that information lacks levels. OnInitDialog runs the setup in a fixed order: data first,
 * then the message kind, then the gauges, texts and buttons that depend on both. m_Info is the
 * state shared by these steps, and m_bRefreshed records whether its notify codes can be used for
 * the gauge colours. From then on the dialog reacts to its buttons: buy now opens a page, while
 * the other two write per-user registry values under the printer's key and end the dialog.
 */
#include "window/CInkOrderDialog.h"

#include "base/CBaseInfo.h"
#include "cartridge/portable/InkSlots.h"
#include "comm/BdApiFunctions.h"
#include "comm/CBdApiChannel.h"
#include "comm/portable/DeviceIdModel.h"
#include "comm/portable/StatusRead.h"
#include "order/InkOrderSettings.h"
#include "order/InkStatusUrl.h"
#include "order/OpenBuyNowURL.h"
#include "order/portable/InkOrderDialogRules.h"
#include "portable/ids/BitmapIds.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "resource/ModulePaths.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "trace/TraceScope.h"
#include "window/portable/InkMeterCommands.h"
#include "window/portable/InkMeterState.h"
#include "window/portable/InkOrderGauge.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace vig {

namespace {

using order::kReminderInks;

constexpr COLORREF kHeadlineColour = RGB(255, 0, 0);
constexpr COLORREF kBuyNowFace = RGB(255, 204, 0);
constexpr COLORREF kBarColour = RGB(0, 255, 0);
constexpr COLORREF kBarBackground = RGB(255, 255, 255);
constexpr int kHeadlinePoints = 12;
constexpr int kBoldWeight = 700;
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 42;
// The gauge types of the two gauges before the per-ink ones.
constexpr int kFirstGaugeType = 1;
constexpr int kSecondGaugeType = 6;
// Remind me later writes this many numbered registry values, 1 to 8, however many inks the dialog
// shows.
constexpr int kStoredLevels = 8;
// The level of an ink the buy-now address has no data for.
constexpr unsigned char kNoLevel = 252;

// A copy of the dialog's font with another height (0: the same) and weight.
UniqueFont DerivedFont(HWND dialog, int points, int weight)
{
    LOGFONTW font{};
    const auto current = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when the dialog uses the system font. The stock GUI font then
    // supplies the description, so the derived font still has a usable face.
    if (!current || ::GetObjectW(current, sizeof(font), &font) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    if (points > 0) {
        const HDC screen = ::GetDC(dialog);
        // A negative lfHeight asks for the character height, which is what point sizes measure: 12
        // points at 96 dpi give -MulDiv(12, 96, 72) = -16.
        font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
        ::ReleaseDC(dialog, screen);
    }
    font.lfWeight = weight;
    return UniqueFont(::CreateFontIndirectW(&font));
}

void SetItemText(HWND dialog, int id, const std::wstring& text) { ::SetDlgItemTextW(dialog, id, text.c_str()); }

} // namespace

// The template comes from resources, so that module has to stay loaded as long as the dialog
// exists. The dialog works on its own m_Info, and a refresh changes nothing for the caller.
CInkOrderDialog::CInkOrderDialog(HINSTANCE resources, order::CInkOrderInfo info) noexcept
    : CModelessDialog(kIddInkOrder, nullptr, resources), m_Info(std::move(info))
{
}

BOOL CInkOrderDialog::OnInit() { return OnInitDialog(); }

BOOL CInkOrderDialog::OnInitDialog()
{
    TraceScope trace(L"CInkOrderDialog::OnInitDialog");
    const HMODULE resources = m_hInstance;
    SetUpPicture();
    SetUpFonts();

    // Only the first notify code is tested, so a value below 1 there causes a refresh even when
    // levels were supplied.
    if (m_Info.m_nLevels == 0 || m_Info.m_NotifyCode[0] < 1) {
        // The codes are reset and the texts rebuilt before the printer is asked. A refresh that
        // fails early thus leaves texts that match the reset codes and not the old ones.
        m_Info.ResetInkCodes();
        m_Info.FillCartridgeTexts(resources);
        m_bRefreshTried = true;
        m_bRefreshed = RefreshFromPrinter() == 1;
    } else {
        // The reminder brought the levels with it.
        m_bRefreshed = true;
    }

    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    const std::wstring shutOff = ReadProfileText(identity.szDatFileName, m_Info.m_szModelID, L"ShutOffDefON");
    // A missing entry gives -1, which keeps it apart from a stored 0. The text "1" gives 1, and
    // text that does not start with a number gives 0, as wcstol does.
    const int shutOffValue = shutOff.empty() ? -1 : static_cast<int>(std::wcstol(shutOff.c_str(), nullptr, 10));
    trace.Print(L"InkOrder ShutOFF value = %s\n", order::MessageKindName(shutOffValue));
    // DrawGaugeArea chooses between bar and dial by this kind, so it has to be settled before the
    // drawing below.
    m_Info.m_iMessageKind = order::SettleMessageKind(m_Info.m_iMessageKind, shutOffValue);

    // Records which inks have a second text control in the loaded template. Both DrawGaugeArea and
    // GetMainMessage use the result, so this runs before them.
    for (std::size_t i = 0; i < kReminderInks; ++i)
        m_bSecondText[i] = ::GetDlgItem(m_hWnd, kIdcInkOrderSecondText + static_cast<int>(i)) != nullptr;

    // The order matters: DrawGaugeArea sets up each ink's gauge and puts it at level 0, which
    // would wipe the levels if it ran second.
    DrawGaugeArea();
    DrawGaugeLevels();

    // A mode without a headline leaves the template's text in place. The fallback string serves
    // modules in which the first one is absent or empty.
    if (const std::optional<order::HeadlineStrings> headline = order::HeadlineOfMode(m_Info.m_iOrderType)) {
        std::wstring text = ResText(headline->id, resources);
        if (text.empty()) text = ResText(headline->fallbackId, resources);
        SetItemText(m_hWnd, kIdcInkOrderHeadline, text);
    }
    std::wstring message;
    // Without a message the control keeps the text it has from the template.
    if (m_Info.GetMainMessage(resources, &m_bSecondText, message) == 1 && !message.empty())
        SetItemText(m_hWnd, kIdcInkOrderMessage, message);

    ::CheckDlgButton(m_hWnd, kIdcInkOrderKeepOn,
                     order::InkOrderPopupEnabled(PrinterKeyPath(), m_Info.m_szDriverName) ? BST_CHECKED
                                                                                          : BST_UNCHECKED);

    // A caption from the order information wins over the resource string. The other two buttons
    // have no such string and keep their template captions when theirs is empty.
    SetItemText(m_hWnd, kIdcInkOrderBuyNow,
                !m_Info.m_szBtnWhereToBuy.empty() ? m_Info.m_szBtnWhereToBuy : ResText(kIdsInkOrder, resources));
    if (!m_Info.m_szBtnRemindMeLater.empty()) SetItemText(m_hWnd, kIdcInkOrderRemindLater, m_Info.m_szBtnRemindMeLater);
    if (!m_Info.m_szBtnCancel.empty()) SetItemText(m_hWnd, kIdcInkOrderCancel, m_Info.m_szBtnCancel);
    const order::DialogButtons enabled = order::ButtonsOfMode(m_Info.m_iOrderType);
    const std::pair<int, bool> buttons[] = {{kIdcInkOrderBuyNow, enabled.buyNow},
                                            {kIdcInkOrderRemindLater, enabled.remindLater},
                                            {kIdcInkOrderCancel, enabled.cancel}};
    // All three buttons are shown in each mode; the mode only decides which of them are greyed.
    for (const auto& [id, on] : buttons) {
        const HWND button = ::GetDlgItem(m_hWnd, id);
        ::ShowWindow(button, SW_SHOW);
        ::EnableWindow(button, on ? TRUE : FALSE);
    }
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetFocus(::GetDlgItem(m_hWnd, kIdcInkOrderCancel));
    // FALSE tells the dialog manager that the focus has been set here. With TRUE it would move the
    // focus to its own default control.
    return FALSE;
}

void CInkOrderDialog::SetUpPicture()
{
    // The printer's bitmap module is preferred, with the dialog's own resource module as the
    // substitute when none is current.
    HMODULE module = CurrentBitmapModule();
    if (!module) module = m_hInstance;
    // The given size makes LoadImage scale the bitmap to 120 by 42 pixels. The static control only
    // borrows the handle, so m_hPicture has to keep it while the control may paint.
    m_hPicture.Reset(static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(kIdbBanner), IMAGE_BITMAP, kPictureWidth, kPictureHeight, 0)));
    if (m_hPicture)
        ::SendDlgItemMessageW(m_hWnd, kIdcInkOrderPicture, STM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(m_hPicture.Get()));
}

void CInkOrderDialog::SetUpFonts()
{
    // WM_SETFONT does not hand the font over to the control, so the fonts are members and live as
    // long as the dialog. The buy-now font passes 0 points and differs from the dialog's font in
    // weight alone.
    m_hHeadlineFont = DerivedFont(m_hWnd, kHeadlinePoints, kBoldWeight);
    m_hBuyNowFont = DerivedFont(m_hWnd, 0, kBoldWeight);
    m_hBuyNowBrush.Reset(::CreateSolidBrush(kBuyNowFace));
    if (m_hHeadlineFont)
        ::SendDlgItemMessageW(m_hWnd, kIdcInkOrderHeadline, WM_SETFONT, reinterpret_cast<WPARAM>(m_hHeadlineFont.Get()),
                              FALSE);
}

// Asks for the device ID by printer name and compares its model with the reminder's. A disabled
// interface and any comparison result other than kModelMatches both give 0, which makes
// RefreshFromPrinter stop before it opens a channel.
int CInkOrderDialog::CheckModelID()
{
    TraceScope trace(L"CInkOrderDialog::CheckModelID");
    CBdApi bdApi;
    if (!bdApi.IsEnable()) {
        trace.Print(L"Error : bdapi is disable\n");
        return 0;
    }
    const std::wstring deviceId = bdApi.Base()->BDGetDeviceID(kAddressByPrinter, m_Info.m_szPrinterName.c_str());
    trace.Print(L"DeviceID : %s\n", deviceId.c_str());
    trace.Print(L"ModelID : %s\n", m_Info.m_szModelID.c_str());
    return CompareModel(deviceId, m_Info.m_szModelID) == kModelMatches ? 1 : 0;
}

// Tries the status channels in turn until one delivers a reply, parses that reply and copies codes
// and levels into m_Info. A result of 0 does not mean that m_Info is untouched: ink codes and
// cartridge texts are already replaced when an ink without a notify code makes it fail.
int CInkOrderDialog::RefreshFromPrinter()
{
    TraceScope trace(L"CInkOrderDialog::RefreshInkInfo");
    if (CheckModelID() != 1) return 0;
    std::vector<unsigned char> reply;
    DWORD replyChannel = 0;
    int networkFlag = 0;
    // Ends at the first non-empty reply or when the enumeration returns 0. A channel that cannot
    // be selected, opened or read just leads to the next index.
    for (int index = 0; reply.empty(); ++index) {
        const DWORD channel = CBdApiChannel::EnumStatusChannel(index);
        if (channel == 0) break;
        CBdApiChannel status(kAddressByPrinter, m_Info.m_szPrinterName.c_str(), channel, kModeStatus);
        if (!status.IsEnable() || !status.IsSelected()) continue;
        if (status.OpenChannel() <= 0) continue;
        SizeProtocol<DWORD> ask(kMaxAnswerBytes);
        const int handle = status.ChannelHandle();
        const int read = ReadStatusReply(
            kOnePassReading, ask, [&](BYTE* buffer, DWORD* size) { return status.BDGetStatus(handle, buffer, size); },
            [&](StatusCall which, int result) {
                trace.Print(which == StatusCall::First ? L"BDGetStatus(1st) : %d\n" : L"BDGetStatus(2nd) : %d\n",
                            result);
            });
        if (read == kFetchReady) {
            const std::span<const std::uint8_t> answer = ask.Answer();
            // The answer is copied because its buffer, ask, ends with this pass of the loop, while
            // the parsing happens after it.
            reply.assign(answer.begin(), answer.end());
            replyChannel = channel;
            // The parser is told whether the reply came over a network channel, and that is known
            // only while this channel object exists.
            networkFlag = (status.Selected().wMode & kModeNetwork) != 0 ? 1 : 0;
        }
        status.CloseChannel();
    }
    if (reply.empty()) return 0;

    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    CStatusInfo statusInfo(identity.szDatFileName.c_str());
    const std::unique_ptr<CPrinterStatus> parsed(statusInfo.CreateStatusObject(
        replyChannel, reply.data(), static_cast<unsigned long>(reply.size()), 0, networkFlag, 0));
    if (!parsed || !parsed->HasReply()) return 0;
    const StatusBuff& buff = parsed->Buff();

    std::array<int, kReminderInks> notify{};
    for (std::size_t i = 0; i < kReminderInks; ++i) {
        // Inks beyond the reply's code array get code 0, so no code of an earlier state survives.
        m_Info.m_InkCode[i] = i < buff.wInkCode.size() ? buff.wInkCode[i] : 0;
        notify[i] = NotifyCodeOfCode(static_cast<unsigned>(m_Info.m_InkCode[i]));
    }
    m_Info.FillCartridgeTexts(m_hInstance);
    // One ink without a notify code rejects the whole set. m_NotifyCode then keeps its former
    // values, and DrawGaugeArea takes the colours from the ink codes, because m_bRefreshed stays
    // false.
    if (std::any_of(notify.begin(), notify.end(), [](int code) { return code == 0; })) return 0;
    m_Info.SetNotifyCodes(order::CodesText(notify.data(), notify.size()));
    // Levels are taken only when the reply counts exactly as many inks as the dialog shows.
    // Otherwise the earlier levels stay, and the refresh still counts as successful because the
    // codes are good.
    if (buff.byInkCount == kReminderInks) m_Info.SetInkRemain(order::LevelsText(buff.byInkLevel.data(), kReminderInks));
    return 1;
}

// Sends one command with a freshly zeroed block. The block lives on this stack frame, so the
// message has to be sent and not posted: SendMessage returns only after the gauge has handled it.
void CInkOrderDialog::SendGauge(HWND gauge, int command, int type, int level, int state, int flag)
{
    std::array<std::int32_t, kMeterBlockWords> block{};
    block[kBlockType] = type;
    block[kBlockValue1] = level;
    // Each gauge window here shows a single ink, so it is addressed as slot 1 and its level goes
    // into the first value word.
    block[kBlockSlot] = 1;
    block[kBlockSlotMax] = kMeterLevelMax;
    block[kBlockState] = state;
    block[kBlockFlag] = flag;
    ::SendMessageW(gauge, WM_USER, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(block.data()));
}

// Prepares the area for one of two layouts, then sets colour and texts of the per-ink gauges. The
// bar layout needs message kind 1 and a bar in the template; if either is missing, the dial layout
// is used.
void CInkOrderDialog::DrawGaugeArea()
{
    TraceScope trace(L"CInkOrderDialog::DrawInkLevel");
    const HMODULE resources = m_hInstance;
    const HWND bar = ::GetDlgItem(m_hWnd, kIdcInkOrderBar);
    const auto& cartridge = m_Info.m_Cartridge;
    if (m_Info.m_iMessageKind == 1 && bar) {
        ::SendMessageW(bar, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(kBarColour));
        ::SendMessageW(bar, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(kBarBackground));
        ::SendMessageW(bar, PBM_SETRANGE32, 0, 100);
        ::SendMessageW(bar, PBM_SETPOS, 0, 0);
        // The bar layout describes one cartridge and uses the second text control for it. In the
        // other layout the same control belongs to cartridge 1.
        SetItemText(m_hWnd, kIdcInkOrderFirstText1, cartridge[0].first);
        SetItemText(m_hWnd, kIdcInkOrderAreaTitle, ResText(kIdsInkOrderAreaTitle, resources));
        for (const int id : {kIdcDialPlaceholder, kIdcInkOrderDialLow, kIdcInkOrderDialHigh})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    } else {
        if (bar) ::ShowWindow(bar, SW_HIDE);
        // The dial is created only when the template has its placeholder. EndDialog destroys it
        // again.
        if (::GetDlgItem(m_hWnd, kIdcDialPlaceholder)) m_Dial.Create(m_hWnd);
        SetItemText(m_hWnd, kIdcInkOrderDialLow, ResText(kIdsInkOrderDialLow, resources));
        SetItemText(m_hWnd, kIdcInkOrderDialHigh, ResText(kIdsInkOrderDialHigh, resources));
        SetItemText(m_hWnd, kIdcInkOrderAreaTitle, ResText(kIdsInkOrderAreaTitle, resources));
        if (const HWND first = ::GetDlgItem(m_hWnd, kIdcInkOrderFirstGauge)) {
            SendGauge(first, kMeterSetUpSlot, kFirstGaugeType, 0, 0, kNoClickCommand);
            SetItemText(m_hWnd, kIdcInkOrderFirstText0, cartridge[0].first);
        }
        if (const HWND second = ::GetDlgItem(m_hWnd, kIdcInkOrderSecondGauge)) {
            SendGauge(second, kMeterSetUpSlot, kSecondGaugeType, 0, 0, kNoClickCommand);
            SetItemText(m_hWnd, kIdcInkOrderFirstText1, cartridge[1].first);
        }
    }
    // The gauges' control ids are consecutive, so the first missing one ends the loop: a template
    // with fewer gauges is served without a count of its own.
    for (std::size_t i = 0; i < kReminderInks; ++i) {
        const int offset = static_cast<int>(i);
        const HWND gauge = ::GetDlgItem(m_hWnd, kIdcInkOrderGauge + offset);
        if (!gauge) break;
        int colour = m_Info.m_NotifyCode[i];
        // The notify code is the gauge's colour when the data is current and the code is at least
        // 1. Otherwise the table row for this position and ink code supplies it, and an ink
        // without a row gets 0.
        if (!m_bRefreshed || colour < 1) {
            const InkSlotRow* row = NameRowOf(offset, static_cast<unsigned>(m_Info.m_InkCode[i]));
            colour = row ? row->notifyCode : 0;
        }
        // The slot is set up before it gets a level. The 0 is a starting value that
        // DrawGaugeLevels replaces.
        SendGauge(gauge, kMeterSetUpSlot, colour, 0, 0, kNoClickCommand);
        SendGauge(gauge, kMeterSetLevel, colour, 0, 0, 0);
        SetItemText(m_hWnd, kIdcInkOrderFirstText + offset, cartridge[i].first);
        if (m_bSecondText[i]) SetItemText(m_hWnd, kIdcInkOrderSecondText + offset, cartridge[i].second);
    }
}

void CInkOrderDialog::DrawGaugeLevels()
{
    for (std::size_t i = 0; i < kReminderInks; ++i) {
        const HWND gauge = ::GetDlgItem(m_hWnd, kIdcInkOrderGauge + static_cast<int>(i));
        if (!gauge) break;
        // Inks beyond the known levels count as not available: with m_nLevels at 0, after a failed
        // refresh for example, that holds for each gauge.
        const std::uint8_t level = i < m_Info.m_nLevels ? m_Info.m_byLevel[i] : order::kLevelNotAvailable;
        // The command, and not just the level, depends on the reading, so an ink without a usable
        // level can be drawn in another way than an empty one.
        const InkOrderGaugeCommand shown = InkOrderGaugeOf(level, m_bRefreshed);
        std::array<std::int32_t, kMeterBlockWords> block{};
        block[kBlockSlot] = 1;
        block[kBlockSlotMax] = kMeterLevelMax;
        block[kBlockValue1] = shown.level;
        block[kBlockState] = shown.state;
        block[kBlockFlag] = shown.flag;
        ::SendMessageW(gauge, WM_USER, static_cast<WPARAM>(shown.command), reinterpret_cast<LPARAM>(block.data()));
    }
}

// Paints the whole buy-now button in order: face, edge, caption, focus frame. Windows draws
// nothing for an owner-drawn button, so the pressed, disabled and focused looks all have to come
// from itemState.
void CInkOrderDialog::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (id != kIdcInkOrderBuyNow) return;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    ::FillRect(item.hDC, &face, m_hBuyNowBrush ? m_hBuyNowBrush.Get() : ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(item.hDC, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // GetWindowText cuts a longer caption at 255 characters and terminates it.
    wchar_t caption[256] = {};
    ::GetWindowTextW(item.hwndItem, caption, static_cast<int>(std::size(caption)));
    const HGDIOBJ previous = m_hBuyNowFont ? ::SelectObject(item.hDC, m_hBuyNowFont.Get()) : nullptr;
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    RECT text = face;
    // Moving the caption one pixel right and down, together with the sunken edge, gives the
    // pressed look.
    if (pressed) ::OffsetRect(&text, 1, 1);
    ::DrawTextW(item.hDC, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context belongs to the system, so its former font is put back. previous is null
    // when no bold font was made, and then nothing was selected.
    if (previous) ::SelectObject(item.hDC, previous);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = face;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

HBRUSH CInkOrderDialog::OnCtlColor(HDC dc, HWND control, UINT message)
{
    if (message == WM_CTLCOLORSTATIC && control && ::GetDlgCtrlID(control) == kIdcInkOrderHeadline) {
        ::SetTextColor(dc, kHeadlineColour);
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        // The system owns this brush, so nobody has to delete it. It matches the text background
        // set above, so no differently coloured box shows behind the red headline.
        return ::GetSysColorBrush(COLOR_BTNFACE);
    }
    return CModelessDialog::OnCtlColor(dc, control, message);
}

void CInkOrderDialog::OnCommand(int id, UINT)
{
    // IDCANCEL arrives when Esc is pressed and is handled like the cancel button, as is closing
    // the window, so these also write the disable value.
    if (id == kIdcInkOrderBuyNow)
        OnBuyNowBtn();
    else if (id == kIdcInkOrderRemindLater)
        OnRemindMeLater();
    else if (id == kIdcInkOrderCancel || id == IDCANCEL)
        OnCancel();
}

void CInkOrderDialog::OnClose() { OnCancel(); }

void CInkOrderDialog::OnBuyNowBtn()
{
    TraceScope trace(L"CInkOrderDialog::OnBuyNowBtn");
    std::array<unsigned char, kReminderInks> levels{};
    // The address always gets a full set of levels. Entries from m_nLevels on carry 252; without
    // any levels all of them do.
    for (std::size_t i = 0; i < kReminderInks; ++i) levels[i] = i < m_Info.m_nLevels ? m_Info.m_byLevel[i] : kNoLevel;
    const std::wstring text = order::GetInkStatusURL(levels, true);
    order::OpenBuyNowURL(::GetDlgItem(m_hWnd, kIdcInkOrderHeadline), text.c_str());
}

void CInkOrderDialog::OnRemindMeLater()
{
    TraceScope trace(L"CInkOrderDialog::OnRemindMeLater");
    // The borders are read again at this point, so the level is computed from the settings as they
    // are now and not as they were when the dialog opened.
    m_Info.m_dwBorder = order::ReadInkOrderBorders(m_Info.m_szDriverName);
    if (const std::optional<std::uint32_t> level = order::RemindLaterLevel(m_Info.m_iOrderType, m_Info.m_dwBorder)) {
        RegistryKey key(HKEY_CURRENT_USER, PrinterKeyPath(), KEY_READ | KEY_WRITE);
        if (key.Open()) {
            // The same level goes into all eight values. When the mode yields no level or the key
            // does not open, they keep what they had and the dialog still ends.
            for (int i = 1; i <= kStoredLevels; ++i) key.WriteNumber(order::InkOrderLevelValue(i).c_str(), *level);
        }
    }
    // The check box is read from the window, so this has to come before EndDialog.
    SaveCheckBox();
    EndDialog();
}

void CInkOrderDialog::OnCancel()
{
    TraceScope trace(L"CInkOrderDialog::OnCancel");
    SaveCheckBox();
    RegistryKey key(HKEY_CURRENT_USER, PrinterKeyPath(), KEY_READ | KEY_WRITE);
    if (key.Open()) key.WriteNumber(order::kInkOrderDisableValue, 1);
    EndDialog();
}

void CInkOrderDialog::SaveCheckBox()
{
    RegistryKey key(HKEY_CURRENT_USER, PrinterKeyPath(), KEY_READ | KEY_WRITE);
    // When the key cannot be opened the choice is dropped without a message, and the dialog closes
    // normally.
    if (!key.Open()) return;
    key.WriteNumber(order::kIoEnablePopupValue,
                    ::IsDlgButtonChecked(m_hWnd, kIdcInkOrderKeepOn) == BST_CHECKED ? 1 : 0);
}

// Looks the key up by printer name and port name on each call. An empty path means that no key was
// found.
std::wstring CInkOrderDialog::PrinterKeyPath() const
{
    std::wstring path;
    if (!FindPrinterKey(m_Info.m_szPrinterName, m_Info.m_szPortName, path)) return {};
    return path;
}

void CInkOrderDialog::EndDialog()
{
    // The dial goes first, while the dialog window that it was created in still exists.
    m_Dial.Destroy();
    End(kEnded, kEnded);
}

} // namespace vig
