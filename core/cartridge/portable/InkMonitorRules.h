#pragma once
// The ink monitor's decisions: the record it keeps per ink position under the printer's per-user key
// ("IC_JP\PopupInk%.2d": "Color", "InkRemain", "Popup", "IsPopup"), when a status reply resets or
// moves that record, which low-ink and ink-end notices a reply asks for, whether a notice may be
// started, and what the ink-monitor program is handed. The status reply has been parsed already;
// the stored records come from the registry, which another program writes too.

#include "status/portable/StatusBuff.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

// The two notice kinds: ink low and ink end.
inline constexpr char16_t kInkNoticeLow[] = u"L";
inline constexpr char16_t kInkNoticeEnd[] = u"E";

// "Popup" stages: nothing shown, the low-ink notice shown, the ink-end notice shown.
inline constexpr std::uint32_t kPopupNone = 0;
inline constexpr std::uint32_t kPopupLowShown = 1;
inline constexpr std::uint32_t kPopupEndShown = 2;

// The level a fresh cartridge is taken to have.
inline constexpr std::uint32_t kFreshInkRemain = 100;

// The colour code text of a cartridge code ("BK", "C", "M", "Y", "LC", "LM"); null for a code the
// ink monitor does not know.
const char16_t* InkMonitorColor(std::uint16_t cartridgeCode) noexcept;

// One position's record as stored; the defaults are those of missing values.
struct InkRecord {
    std::u16string color;
    std::uint32_t inkRemain = 0;
    std::uint32_t popup = kPopupNone;
    std::uint32_t isPopup = 0;
};

// One value the pass writes into a position's record.
enum class InkValue { Popup, InkRemain, IsPopup, Color };
struct InkRecordWrite {
    InkValue value;
    std::uint32_t number = 0; // all but Color
    std::u16string text;      // Color
};
using InkRecordWrites = std::vector<InkRecordWrite>;

// A level byte that is a level: not 0xFF, 0xFE or 0xFD (no cartridge, unknown, not readable).
bool IsInkLevel(std::uint8_t level) noexcept;

// Another colour than stored means another cartridge: "Popup" 0, "InkRemain" 100, "IsPopup" 0 and
// the colour. Then a level above the stored one (the fresh 100 after a change) sets "Popup" 0 again,
// and a level is written as "InkRemain".
InkRecordWrites UpdateInkRecord(const InkRecord& stored, std::u16string_view color, std::uint8_t level);
// The record as it is after the writes.
InkRecord Applied(InkRecord record, const InkRecordWrites& writes);

// The positions the pass looks at: the model's ink count, at most the inks a status holds.
std::size_t InkMonitorPositions(int inkColorNum) noexcept;

struct InkNotice {
    std::u16string kind; // kInkNoticeLow or kInkNoticeEnd
    int position = 0;
};

// The notices a status asks for, in the order they are asked: with error code 5 an ink-end notice
// for each position at level 0, in position order; then for each warning code 0x10 + i (i a
// position below `positions`), in reply order, a low-ink notice.
std::vector<InkNotice> PlanInkNotices(const StatusBuff& status, std::size_t positions);

// A whole pass over records held in memory: the writes per position, in the order written (a position with a
// cartridge code the monitor does not know ends the pass there, without notices), and the notices.
struct InkMonitorPlan {
    std::vector<InkRecordWrites> writes; // one per position updated
    bool complete = false;               // every position was known
    std::vector<InkNotice> notices;      // only when complete
};
// `stored` holds the records of positions 0 to positions - 1 (missing ones as default records).
InkMonitorPlan PlanInkMonitorPass(const StatusBuff& status, int inkColorNum, std::span<const InkRecord> stored);

// Whether a notice may be started: the position's record exists, "IsPopup" is 0, and "Popup" is 0
// for a low-ink notice, at most 1 for an ink-end notice. False for another kind.
bool InkNoticeAllowed(bool recordExists, const InkRecord& record, std::u16string_view kind) noexcept;
// The "Popup" stage a started notice leaves.
std::uint32_t PopupAfterNotice(std::u16string_view kind) noexcept;

// The instance mutex of the package window for one printer and ink: the printer name with every "\"
// as "/", then the position in two digits.
std::u16string InkMonitorInstanceName(std::u16string_view printerName, int position);

// "%.2d" of a position.
std::u16string TwoDigits(int position);

struct InkMonitorIdentity {
    std::u16string_view printerName, driverName, portName, modelId;
};
// The ink-monitor program's parameter text; nothing when a part is missing, with `missing` set to the
// trace line that says which ("Printer Name don't find\n", ...; empty for a missing kind).
std::optional<std::u16string> InkMonitorParameterText(const InkMonitorIdentity& identity, std::u16string_view kind,
                                                      int position, std::u16string& missing);

} // namespace vig
