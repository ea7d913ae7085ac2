/*
 * Shows one gauge and one label per ink slot inside a dialog that owns the controls. Initialize
 * finds and measures the controls and sets the gauges up with default inks; each SetViewStatus
 * then brings in codes, levels, warnings and errors from a printer status. m_Block is the message
 * block shared by these steps, so values written for one command stay in it for later ones. What
 * is visible or enabled follows from m_bShown, m_bEnabled, m_bLevelsValid and m_iMode together,
 * and each setter recomputes the controls that depend on its flag.
 */
#include "window/CInkTankView.h"

#include "window/InkNames.h"
#include "window/MeterClasses.h"
#include "window/portable/InkMeterCommands.h"

#include "status/CPrinterStatus.h"
#include "status/InkColorNum.h"
#include "trace/TraceScope.h"

#include <algorithm>

namespace vig {

namespace {

constexpr std::int32_t kOpaqueWhite = 0x00FFFFFF; // RGB(255, 255, 255)

} // namespace

// Fails when the base, a gauge, a label or one of the two markers for the normal size is missing.
// The marker for the detail size is optional.
bool CInkTankView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CInkTankView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    m_szDatFileName = names.szDatFileName;
    m_szModelID = names.szModelID;
    m_nInkColorNum = ReadInkColorNum(m_szDatFileName, m_szModelID);
    for (int i = 0; i < kInkTankSlots; ++i) {
        m_hMeter[i] = Item(kIdcInkMeters[i]).Handle();
        m_hLabel[i] = Item(kIdcInkLabels[i]).Handle();
        if (!m_hMeter[i] || !m_hLabel[i]) {
            trace.Print(L"control %d or %d missing\n", kIdcInkMeters[i], kIdcInkLabels[i]);
            return false;
        }
    }
    const Window top = Item(kIdcSupportEnd);
    const Window normalEnd = Item(kIdcInkEnd);
    const Window detailEnd = Item(kIdcInkDetailEnd);
    if (!top || !normalEnd) return false;

    // The default codes give the gauges colours before the first status. m_bInkSetKnown is not set
    // here, because these codes do not come from a printer.
    m_wInkCode = kDefaultInkCodes;
    SetupMeters(m_wInkCode);
    const std::array<std::int32_t, kMeterBlockWords> empty{};
    for (int slot = 1; slot <= kInkTankSlots; ++slot) SendMeter(slot, kMeterSetLevel, empty.data());
    RefreshLabels();

    // The markers' top edges define the view. With markers at 100, 180 and 240 the view rectangle
    // runs from 100 to 180 and the detail height is 140; without the third marker it would be 80,
    // the normal height.
    const int topY = ControlRect(top.Handle()).top;
    const int normalBottom = ControlRect(normalEnd.Handle()).top;
    const int detailBottom = detailEnd ? ControlRect(detailEnd.Handle()).top : normalBottom;
    SetViewRect(RECT{0, topY, Dialog().ClientRect().right, normalBottom});
    m_nDetailHeight = std::max(detailBottom - topY, 0);
    normalEnd.Show(SW_HIDE);
    if (detailEnd) detailEnd.Show(SW_HIDE);

    for (const int id : {kIdcSupportEnd, kIdcInkNote, kIdcChipInfoButton, kIdcRemainingPrints, kIdcCartridgeLine,
                         kIdcInkEnd, kIdcInkDetailEnd})
        AddControl(Item(id).Handle());
    for (int i = 0; i < kInkTankSlots; ++i) {
        AddControl(m_hMeter[i]);
        AddControl(m_hLabel[i]);
    }
    ShowModeControls();
    return true;
}

void CInkTankView::Release() { UnregisterMeterClasses(Resources()); }

// Gives every gauge its white background and then its ink type. State and flag go back to neutral,
// while the words that hold the levels are left alone.
void CInkTankView::SetupMeters(const std::array<std::uint16_t, kInkTankSlots>& codes)
{
    std::array<std::int32_t, kMeterBlockWords> white{};
    white[kBlockType] = kOpaqueWhite;
    for (int slot = 1; slot <= kInkTankSlots; ++slot) {
        m_Block[kBlockType] = MeterTypeOfInkCode(codes[slot - 1]);
        m_Block[kBlockSlot] = slot;
        m_Block[kBlockSlotMax] = kMeterLevelMax;
        m_Block[kBlockState] = 0;
        m_Block[kBlockFlag] = kNoClickCommand;
        SendMeter(slot, kMeterOpaque, white.data());
        SendMeter(slot, kMeterSetUpSlot, m_Block.data());
    }
}

void CInkTankView::SetViewStatus(const CPrinterStatus* status, const CProgressInfo*)
{
    TraceScope trace(L"CInkTankView::SetViewStatus");
    const StatusBuff* buff = status && status->HasReply() ? &status->Buff() : nullptr;
    const int statusNo = status ? status->GetRealStatusNo() : 0;
    // Levels are used only when the reply's ink count equals the model's. A model with 6 inks and
    // a reply with 4 ends here, as do a null status and a status without a reply.
    if (!buff || buff->byInkCount == 0 || buff->byInkCount != m_nInkColorNum) {
        ShowInvalidLevels(statusNo);
        return;
    }

    std::array<std::uint16_t, kInkTankSlots> codes{};
    // Relies on the status buffer holding at least kInkTankSlots codes, since copy_n does not
    // check.
    std::copy_n(buff->wInkCode.begin(), kInkTankSlots, codes.begin());
    // The gauges are set up again only when the ink set differs from the last one. Until
    // m_bInkSetKnown is set this happens even if the codes equal the defaults.
    if (!m_bInkSetKnown || codes != m_wInkCode || buff->byInkCodeCount != m_byInkCodeCount) {
        SetupMeters(codes);
        m_wInkCode = codes;
        m_byInkCodeCount = buff->byInkCodeCount;
        m_bInkSetKnown = true;
        RefreshLabels();
    }

    m_bLevelsValid = true;
    EnableModeLine(true);

    std::array<bool, kInkTankSlots> hasLevel{};
    // The smallest of the three counts keeps the loop inside both the level array and the slots of
    // this view. Slots beyond it keep hasLevel false and get no level.
    const int slots = std::min({m_nInkColorNum, kInkTankSlots, static_cast<int>(buff->byInkLevel.size())});
    for (int slot = 1; slot <= slots; ++slot) {
        const InkLevelReading reading = ReadInkLevelByte(buff->byInkLevel[slot - 1]);
        // Slots count from 1, and the block holds the level of slot n in word n, so word 0 stays
        // out of this loop.
        m_Block[slot] = reading.level;
        hasLevel[slot - 1] = reading.hasLevel;
    }

    if (m_iMode == kModeDetail) {
        // ShowInvalidLevels hides this control, so a valid status has to bring it back.
        Item(kIdcRemainingPrints).Show(m_bShown ? SW_SHOW : SW_HIDE);
        EnableChipButton(statusNo);
    }

    // While the view is disabled the gauges keep the look that Enable gave them, and no levels are
    // sent.
    if (m_bEnabled) {
        for (int slot = 1; slot <= kInkTankSlots; ++slot) {
            Window(m_hMeter[slot - 1]).Enable(true);
            if (hasLevel[slot - 1]) SendMeter(slot, kMeterSetLevel, m_Block.data());
        }
    }

    trace.Print(L"Condition.Warning : %lx\n", static_cast<unsigned long>(buff->dwWarningBits));
    for (const MeterMaskCommand& command : WarningMaskCommands(buff->dwWarningBits)) SendMaskCommand(command, trace);
    trace.Print(L"Condition.Error : %lx\n", static_cast<unsigned long>(buff->dwInkStateBits));
    // Errors follow the warnings, so for a slot that has both, the error command is the last one
    // its gauge receives.
    for (const MeterMaskCommand& command : ErrorMaskCommands(buff->dwInkStateBits)) SendMaskCommand(command, trace);
}

void CInkTankView::ShowInvalidLevels(int statusNo)
{
    // Clearing this flag also stops a later Enable(true) or SetMode from enabling the mode line,
    // until a usable status arrives.
    m_bLevelsValid = false;
    Item(kIdcRemainingPrints).Show(SW_HIDE);
    EnableModeLine(false);
    if (m_iMode == kModeDetail) EnableChipButton(statusNo);
    // Every gauge empty, in the pattern of an ink without a level.
    m_Block.fill(0);
    for (int slot = 1; slot <= kInkTankSlots; ++slot) SendMeter(slot, kMeterLevelError, m_Block.data());
}

void CInkTankView::SendMaskCommand(const MeterMaskCommand& command, TraceScope& trace)
{
    // State and flag stay in the shared block after this command. A command that brings none is
    // sent with the values already there, or with a null block.
    if (command.setsState) {
        m_Block[kBlockState] = command.state;
        m_Block[kBlockFlag] = command.flag;
    }
    trace.Print(L"Send to ctrl message : %d\n", command.command);
    SendMeter(command.slot, command.command, command.withBlock ? m_Block.data() : nullptr);
}

// Returns the former setting. Disabling acts on the gauges at once, but enabling does not: the
// next usable status enables them and sends their levels.
bool CInkTankView::Enable(bool enable)
{
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    if (!enable) {
        m_Block[kBlockState] = 0;
        for (int slot = 1; slot <= kInkTankSlots; ++slot) {
            SendMeter(slot, kMeterLevelError, m_Block.data());
            Window(m_hMeter[slot - 1]).Enable(false);
        }
    }
    // Disabling is always carried through, while enabling waits for valid levels; otherwise labels
    // would look active beside gauges without a reading.
    if (!enable || m_bLevelsValid) {
        for (const HWND label : m_hLabel) Window(label).Enable(enable);
        EnableModeLine(enable);
    }
    return previous;
}

bool CInkTankView::Show(bool show)
{
    const bool previous = m_bShown;
    // Has to be set before ShowModeControls, which reads it.
    m_bShown = show;
    const int command = show ? SW_SHOW : SW_HIDE;
    Item(kIdcSupportEnd).Show(command);
    for (int i = 0; i < kInkTankSlots; ++i) {
        Window(m_hMeter[i]).Show(command);
        Window(m_hLabel[i]).Show(command);
    }
    ShowModeControls();
    return previous;
}

void CInkTankView::GetSize(int& width, int& height) const
{
    CDialogViewBase::GetSize(width, height);
    // The base only knows the normal rectangle set in Initialize, so detail mode replaces the
    // height and keeps the width.
    if (m_iMode == kModeDetail) height = m_nDetailHeight;
}

void CInkTankView::SetMode(int mode)
{
    m_iMode = mode;
    if (mode != kModeDetail) Item(kIdcRemainingPrints).SetText(L"");
    ShowModeControls();
    // Each mode has its own line control, so the one that has just become current needs its
    // enabled state worked out afresh.
    EnableModeLine(m_bEnabled && m_bLevelsValid);
}

void CInkTankView::SendMeter(int slot, int command, const std::int32_t* block) const
{
    // Accepts slots from 1 to kInkTankSlots; 0 would index before the array. The block may be null
    // for commands that take none.
    Window(m_hMeter[slot - 1]).Send(WM_USER, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(block));
}

void CInkTankView::RefreshLabels() const
{
    for (int i = 0; i < kInkTankSlots; ++i) Window(m_hLabel[i]).SetText(InkLabelText(Resources(), m_wInkCode[i]));
}

void CInkTankView::EnableModeLine(bool enable) const
{
    Item(m_iMode == kModeDetail ? kIdcCartridgeLine : kIdcInkNote).Enable(enable);
}

void CInkTankView::ShowModeControls() const
{
    const bool detail = m_iMode == kModeDetail;
    // The note and the detail controls exclude each other: a shown view has one or the other, and
    // a hidden view has neither.
    const int detailCommand = m_bShown && detail ? SW_SHOW : SW_HIDE;
    Item(kIdcInkNote).Show(m_bShown && !detail ? SW_SHOW : SW_HIDE);
    for (const int id : {kIdcCartridgeLine, kIdcChipInfoButton, kIdcRemainingPrints}) Item(id).Show(detailCommand);
}

void CInkTankView::EnableChipButton(int statusNo) const
{
    // One status number alone greys the button; every other number enables it.
    Item(kIdcChipInfoButton).Enable(statusNo != kStatusNoChipInfo);
}

} // namespace vig
