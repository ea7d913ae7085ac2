/*
 * Reports one ink position from the parsed status record. The level byte decides first: special
 * levels become a letter and a condition, and 0 means empty. Only for the other levels does
 * WarnsOfEnd search the printer's warnings.
 */
#include "cartridge/portable/InkPosition.h"

#include <algorithm>
#include <iterator>

namespace vig {
namespace {

// The status numbers under which a warning of the position's ink means its end.
constexpr int kInkEndStatuses[] = {12, 13, 20, 51};
constexpr std::uint8_t kInkLowWarning = 0x10;
constexpr std::uint8_t kInkEndWarning = 0x30;

// Both the status number and a warning code have to agree. For position 2 the codes that count are
// 0x12 and 0x32.
bool WarnsOfEnd(const StatusBuff& buff, int statusNo, std::size_t position)
{
    if (std::find(std::begin(kInkEndStatuses), std::end(kInkEndStatuses), statusNo) == std::end(kInkEndStatuses))
        return false;
    // The count comes from the record, so it is capped before it bounds the loop.
    const std::size_t count = std::min<std::size_t>(buff.byWarningCount, kMaxWarnings);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t code = buff.byWarningCode[i];
        if (code == kInkLowWarning + position || code == kInkEndWarning + position) return true;
    }
    return false;
}

} // namespace

InkPositionReport ReportInkPosition(const StatusBuff& buff, int statusNo, std::size_t position) noexcept
{
    InkPositionReport report{0, kInkNormal, 0xFF, 0};
    // A position out of range gets the defaults above: nothing remaining, a normal condition and
    // capacity 0xFF.
    if (position >= kMaxInks) return report;
    const std::uint8_t level = buff.byInkLevel[position];
    report.capacity = buff.byInkExtra[position];
    report.reportedCode = buff.wInkCode[position];
    report.remain = level;
    switch (level) {
    case kInkLevelReplace:
        report.remain = kRemainReplace;
        report.condition = kInkReplace;
        break;
    case kInkLevelNotAvailable:
        report.remain = kRemainNotAvailable;
        report.condition = kInkNotAvailable;
        break;
    case kInkLevelUnrecognised:
        report.remain = kRemainUnrecognised;
        report.condition = kInkUnrecognised;
        break;
    case 0:
        report.condition = kInkEmpty;
        break;
    default:
        report.condition = WarnsOfEnd(buff, statusNo, position) ? kInkEndWarned : kInkNormal;
        break;
    }
    return report;
}

std::uint8_t GenuineVerdict(bool checkValid, std::uint32_t logoFlag) noexcept
{
    if (!checkValid) return kGenuineUnknown;
    // Any flag other than 1 counts as genuine, so callers have to pass `checkValid` false when no
    // verdict was given.
    return logoFlag == 1 ? kNotGenuine : kGenuine;
}

} // namespace vig
