#pragma once
// What the regional rule of the cartridge checks reads: its switch in the driver data file, and from
// the registry the user's nation, the date that counts as today and the date of the last check a
// user accepted.

#include "cartridge/portable/CheckDate.h"

#include <optional>
#include <string>

namespace vig {

class TraceScope;

// [CHIP] "MKIWT" = 1 in the driver data file: the nation chooses the warning and the schedule.
bool IsRegionalRuleOn(const std::wstring& datFile);

// "Debug_Nation" (decimal text) under HKCU "Software\Norva\VIG3\Debug" when it is there and not
// empty, else "Nation" under HKCU "Control Panel\International\Geo"; -1 when neither is.
int ReadUserNation(TraceScope& trace);

// "DebugSysTimeStr" under HKLM "Software\Norva\VIG3\Debug" when it holds a date, else the system's
// date (UTC).
CheckDate ReadCheckToday(TraceScope& trace);

// "ChipLastCheck" of the printer's per-user key (the port's when `printerName` names none); none
// when the key or the value is missing or holds no date.
std::optional<CheckDate> ReadLastCheck(const std::wstring& printerName);
// False when the printer has no key or the value cannot be written.
bool StoreLastCheck(const std::wstring& printerName, const CheckDate& date);

} // namespace vig
