// The status window's part of the ink-order reminder: the stored levels prepared and the user's
// suppression lifted when the window starts, and the decision after each status update, which may
// start the driver's ink-order pop-up program.

#include "window/CDetail.h"

#include "base/CBaseInfo.h"
#include "order/CInkOrder.h"
#include "order/InkOrderSettings.h"
#include "order/portable/InkOrderDecision.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <algorithm>
#include <optional>

namespace vig {

namespace {

// Only a 4-byte value is a number; anything else is as good as missing (and so is 0xFFFFFFFF).
std::optional<std::uint32_t> StoredNumber(const RegistryKey& key, const std::wstring& name)
{
    const DWORD value = key.ReadNumber(name.c_str());
    if (value == RegistryKey::kNoNumber) return std::nullopt;
    return value;
}

} // namespace

order::InkOrderPrinter CDetail::InkOrderIdentity() const
{
    return {m_szPrinterName, CBaseInfo::Instance().Snapshot().szDriverName, m_szPortName, m_szModelID};
}

void CDetail::StartInkOrder()
{
    order::CInkOrder inkOrder(InkOrderIdentity());
    inkOrder.InitInkOrderLevels(m_szUserKey);
    inkOrder.SetDisableState(m_szUserKey);
}

// Gathers the stored values and the current ink levels, leaves the choice to DecideInkOrder, and
// then carries out its answer: new levels, the pop-up, and the last values for the next pass.
void CDetail::PopupInkOrder()
{
    TraceScope trace(L"CDetail::PopupInkOrder");
    if (!m_pPrinterStatus) return;
    const order::InkOrderPrinter printer = InkOrderIdentity();
    if (!order::InkOrderPopupEnabled(m_szUserKey, printer.driverName)) {
        trace.Print(L"EnablePopup is 0\n");
        return;
    }
    order::CInkOrder inkOrder(printer);
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey, KEY_READ | KEY_WRITE);
    if (!key.Open()) return;

    order::InkOrderStored stored;
    stored.inkTankType = inkOrder.Enabled();
    for (std::size_t i = 0; i < order::kStoredInks; ++i) {
        // The registry value names count from 1 and the arrays from 0, so stored.last[0] comes
        // from the value for ink 1.
        const int n = static_cast<int>(i) + 1;
        stored.last[i] = StoredNumber(key, order::InkOrderLastValue(n));
        stored.levels[i] = StoredNumber(key, order::InkOrderLevelValue(n));
    }
    // A missing value reads as 0, so the reminder counts as suppressed only when exactly 1 is
    // stored.
    stored.disabled = key.ReadNumber(order::kInkOrderDisableValue, 0) == 1;

    const StatusBuff& buff = m_pPrinterStatus->Buff();
    // The count comes from the printer's reply, so it is limited to kMaxInks before it sets the
    // length of the span over the level array.
    const std::size_t inks = std::min<std::size_t>(buff.byInkCount, kMaxInks);
    order::InkOrderDecision decision =
        order::DecideInkOrder(std::span<const std::uint8_t>(buff.byInkLevel.data(), inks), stored, inkOrder.Borders());
    if (decision.newLevel) {
        // The new level is written for each stored ink, not just for the one that ran low.
        trace.Print(L"InkOrderLevel = %d\n", static_cast<int>(*decision.newLevel));
        for (int n = 1; n <= static_cast<int>(order::kStoredInks); ++n)
            key.WriteNumber(order::InkOrderLevelValue(n).c_str(), *decision.newLevel);
    }
    trace.Print(L"Lowest = %d, StoredLevel = %u, Due = %d, Border = %d\n", static_cast<int>(decision.lowest),
                static_cast<unsigned>(decision.storedLevel), decision.due ? 1 : 0, static_cast<int>(decision.border));
    // The state of the pop-up is asked for only when a reminder is due. Clearing due prevents a
    // second pop-up, while the last values below are still written.
    if (decision.due && inkOrder.CheckPopupState(m_szUserKey) == 1) {
        trace.Print(L"InkOrder PopUp is already open\n");
        decision.due = false;
    }
    // The call that starts the pop-up is an argument of this trace line, so removing the trace
    // would remove the pop-up as well.
    if (decision.due) trace.Print(L"CallInkOrder = %d\n", inkOrder.CallInkOrder(buff, decision.border));
    // These values are stored whether or not a pop-up was started, so the next status update is
    // compared with what this pass decided.
    for (std::size_t i = 0; i < decision.lastToWrite.size(); ++i)
        key.WriteNumber(order::InkOrderLastValue(static_cast<int>(i) + 1).c_str(), decision.lastToWrite[i]);
}

} // namespace vig
