#pragma once
// The regional rule of the cartridge checks: the user's nation (a Windows geographical nation ID)
// chooses which warning dialog is shown, how often the check runs while jobs wait and whether the
// warning offers the help file.

namespace vig {

// How often the wait dialog checks the cartridges.
enum CheckSchedule : int {
    kSchedulePrinterDecides = 0, // the RC code of the status reply says when
    kScheduleWeekly = 1,         // at most once a week
    kScheduleDaily = 2,          // at most once a day
    kScheduleAlways = 3,
};

struct NationRule {
    int nFamily = 0;     // warning dialog family: 1, 2, 3 or another value for the default warning
    int nSchedule = 0;   // a CheckSchedule
    int nDialogFlag = 0; // 1 offers the help file in the warning
};

// The nation's row; a nation not in the table gets the end row (family 0, schedule 0, flag 0).
NationRule LookupNation(int nation) noexcept;

} // namespace vig
