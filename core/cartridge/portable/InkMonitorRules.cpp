/*
 * Turns a parsed status reply and the stored ink records into lists of writes and notices, without
 * touching the store itself. PlanInkMonitorPass drives the work: it looks up each position's
 * colour, lets UpdateInkRecord list the writes, and asks PlanInkNotices for notices once all
 * positions are known. InkNoticeAllowed and PopupAfterNotice then govern the popup stage, which
 * rises from none to low to end and falls back when ink is refilled or the colour changes. The
 * remaining functions build the texts for the ink-monitor program.
 */
#include "cartridge/portable/InkMonitorRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vig {

namespace {

struct ColorRow {
    std::uint16_t cartridgeCode;
    const char16_t* text;
};

constexpr std::array kColors{
    ColorRow{1, u"BK"}, ColorRow{3, u"C"}, ColorRow{4, u"M"}, ColorRow{5, u"Y"}, ColorRow{6, u"LC"}, ColorRow{7, u"LM"},
};

constexpr std::uint8_t kErrorInkEnd = 5;
constexpr std::uint8_t kFirstLowWarning = 0x10;

} // namespace

const char16_t* InkMonitorColor(std::uint16_t cartridgeCode) noexcept
{
    for (const ColorRow& row : kColors)
        if (row.cartridgeCode == cartridgeCode) return row.text;
    return nullptr;
}

bool IsInkLevel(std::uint8_t level) noexcept { return level != 0xFF && level != 0xFE && level != 0xFD; }

InkRecordWrites UpdateInkRecord(const InkRecord& stored, std::u16string_view color, std::uint8_t level)
{
    InkRecordWrites writes;
    std::uint32_t remain = stored.inkRemain;
    if (stored.color != color) {
        writes.push_back({InkValue::Popup, kPopupNone, {}});
        writes.push_back({InkValue::InkRemain, kFreshInkRemain, {}});
        writes.push_back({InkValue::IsPopup, 0, {}});
        writes.push_back({InkValue::Color, 0, std::u16string(color)});
        // The level below is compared with the fresh value, not the old cartridge's. After a
        // change, level 80 is not above 100, so Popup is not reset a second time and InkRemain
        // goes from 100 to 80.
        remain = kFreshInkRemain;
    }
    if (IsInkLevel(level)) {
        // Same colour, stored 40: level 60 resets Popup and writes 60, so notices can come again;
        // level 30 writes just the 30. A special byte such as 0xFE skips the block and leaves the
        // stored level alone.
        if (level > remain) writes.push_back({InkValue::Popup, kPopupNone, {}});
        writes.push_back({InkValue::InkRemain, level, {}});
    }
    return writes;
}

InkRecord Applied(InkRecord record, const InkRecordWrites& writes)
{
    // Writes are replayed in list order, so a later write to the same value wins, as when
    // InkRemain is set to 100 and then to the real level.
    for (const InkRecordWrite& write : writes) {
        switch (write.value) {
        case InkValue::Popup:
            record.popup = write.number;
            break;
        case InkValue::InkRemain:
            record.inkRemain = write.number;
            break;
        case InkValue::IsPopup:
            record.isPopup = write.number;
            break;
        case InkValue::Color:
            record.color = write.text;
            break;
        }
    }
    return record;
}

std::size_t InkMonitorPositions(int inkColorNum) noexcept
{
    // The negative count is raised to 0 before the cast; -1 as std::size_t would be huge and come
    // out as kMaxInks.
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(inkColorNum, 0)), kMaxInks);
}

std::vector<InkNotice> PlanInkNotices(const StatusBuff& status, std::size_t positions)
{
    std::vector<InkNotice> notices;
    positions = std::min(positions, kMaxInks);
    if (status.byErrorCode == kErrorInkEnd) {
        for (std::size_t i = 0; i < positions; ++i)
            if (status.byInkLevel[i] == 0) notices.push_back({kInkNoticeEnd, static_cast<int>(i)});
    }
    // The count comes from the reply, so it is capped before it is used to index byWarningCode.
    const std::size_t warnings = std::min<std::size_t>(status.byWarningCount, kMaxWarnings);
    for (std::size_t w = 0; w < warnings; ++w) {
        const std::uint8_t code = status.byWarningCode[w];
        // Code 0x12 means position 2 and needs at least three positions. Testing the lower bound
        // first keeps the difference from going negative.
        if (code >= kFirstLowWarning && code - kFirstLowWarning < static_cast<int>(positions))
            notices.push_back({kInkNoticeLow, code - kFirstLowWarning});
    }
    return notices;
}

InkMonitorPlan PlanInkMonitorPass(const StatusBuff& status, int inkColorNum, std::span<const InkRecord> stored)
{
    InkMonitorPlan plan;
    // A shorter `stored` also limits the pass, so stored[i] stays in range.
    const std::size_t positions = std::min(InkMonitorPositions(inkColorNum), stored.size());
    for (std::size_t i = 0; i < positions; ++i) {
        const char16_t* color = InkMonitorColor(status.wInkCode[i]);
        // The writes planned for earlier positions stay in the plan; complete remains false and no
        // notices are added.
        if (!color) return plan;
        plan.writes.push_back(UpdateInkRecord(stored[i], color, status.byInkLevel[i]));
    }
    plan.complete = true;
    plan.notices = PlanInkNotices(status, positions);
    return plan;
}

bool InkNoticeAllowed(bool recordExists, const InkRecord& record, std::u16string_view kind) noexcept
{
    if (!recordExists || record.isPopup != 0) return false;
    if (kind == kInkNoticeLow) return record.popup == kPopupNone;
    // An ink-end notice may follow a low-ink one, but not another ink-end notice.
    if (kind == kInkNoticeEnd) return record.popup <= kPopupLowShown;
    return false;
}

std::uint32_t PopupAfterNotice(std::u16string_view kind) noexcept
{
    return kind == kInkNoticeLow ? kPopupLowShown : kPopupEndShown;
}

std::u16string TwoDigits(int position)
{
    // Clamping keeps the result at two digits: 7 gives "07", 120 gives "99" and -1 gives "00".
    const int value = std::clamp(position, 0, 99);
    return {static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10)};
}

std::u16string InkMonitorInstanceName(std::u16string_view printerName, int position)
{
    std::u16string name(printerName);
    // Windows reserves the backslash in mutex names for the namespace prefix. "\\srv\ink" at
    // position 3 becomes "//srv/ink03".
    std::replace(name.begin(), name.end(), u'\\', u'/');
    return name + TwoDigits(position);
}

std::optional<std::u16string> InkMonitorParameterText(const InkMonitorIdentity& identity, std::u16string_view kind,
                                                      int position, std::u16string& missing)
{
    const std::pair<std::u16string_view, const char16_t*> parts[] = {
        {identity.printerName, u"Printer Name don't find\n"},
        {identity.driverName, u"Driver Name don't find\n"},
        {identity.portName, u"Port Name don't find\n"},
        {identity.modelId, u"ModelID Name don't find\n"},
    };
    // The first empty part in array order is the one reported, even if several are empty.
    for (const auto& [value, line] : parts) {
        if (value.empty()) {
            missing = line;
            return std::nullopt;
        }
    }
    // Cleared before the kind is tested, so nothing returned together with an empty `missing`
    // means the kind was empty.
    missing.clear();
    if (kind.empty()) return std::nullopt;
    auto quoted = [](std::u16string_view option, std::u16string_view value) {
        return std::u16string(option) + u"\"" + std::u16string(value) + u"\"\n";
    };
    std::u16string text = u"/PPOP\n";
    text += quoted(u" /p", identity.printerName);
    text += quoted(u" /d", identity.driverName);
    text += quoted(u" /o", identity.portName);
    text += quoted(u" /m", identity.modelId);
    text += quoted(u" /PS ", kind);
    text += quoted(u" /X ", TwoDigits(position));
    return text;
}

} // namespace vig
