#pragma once
// The ink-order settings of a printer and its driver, as the reminder, the ink-order dialog, the
// ordering export and the status window read them:
// - the driver's ordering key (machine, "Software\NORVA\" + driver + " IO_URL", opened directly or
//   through the user-data library while one is bound): the borders, "EnablePopup", the addresses and
//   the custom texts;
// - the driver's install-script values: "DepExe" (the ink-order pop-up program) under the driver key
//   and "InkTankType" under its "InkOrder" subkey;
// - the printer's per-user key: the user's switch "IoEnablePopup".
// Registry failures are silent: a value that cannot be read is missing.

#include "order/portable/InkOrderBorders.h"

#include <string>

namespace vig::order {

// The reminder's values in the printer's per-user key (numbers).
inline constexpr wchar_t kIoEnablePopupValue[] = L"IoEnablePopup";
inline constexpr wchar_t kInkOrderDisableValue[] = L"InkOrderDisable";
// "InkOrderLevel_N" and "InkOrderLast_N", N counted from 1.
std::wstring InkOrderLevelValue(int n);
std::wstring InkOrderLastValue(int n);

// How the name given to a settings reader is meant.
inline constexpr int kParamPrinterName = 1;
inline constexpr int kParamDriverName = 2;

// A text value of the driver's ordering key; empty when the key or the value is missing.
std::wstring ReadInkOrderValue(const std::wstring& driverName, const wchar_t* valueName);

// The four borders: 20, 10, 5, 0, or the ordering key's "BorderLine" when it holds one. Logged as
// "BorderLine[0] = %d, BorderLine[1] = %d, BorderLine[2] = %d, BorderLine[3] = %d\n".
InkOrderBorders ReadInkOrderBorders(const std::wstring& driverName);

// Whether reminders are on for the printer: its per-user key's "IoEnablePopup" is 1, or, when that
// value is missing, the ordering key's "EnablePopup" is (missing: 0). A per-user key that does not
// open means off.
bool InkOrderPopupEnabled(const std::wstring& printerKeyPath, const std::wstring& driverName);

// The ink-order pop-up program ("DepExe" of the driver key in the install script of the printer,
// else of the driver); empty when there is none.
std::wstring GetDepExe(const std::wstring& printerName, const std::wstring& driverName);

// `valueName` (normally "InkTankType") of the install script's "Software\NORVA\VIG3\Driver\" + driver
// + "\InkOrder", for the printer `name` (kind kParamPrinterName: its driver from the spooler) or the
// driver `name` (kParamDriverName). 1 found (not empty), 0 not (`out` empty).
int GetInkTankType(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out);

// `valueName` ("INK_OrderURL") of the ordering key of the driver `name` (kind kParamDriverName) or of
// the printer `name`'s driver (kParamPrinterName). 1 found (not empty), 0 not (`out` empty).
int GetNewInkOrderURL(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out);
// The same read for the promotion address ("INK_IntroURL").
int GetSmrtVendiIntroURL(const wchar_t* valueName, const std::wstring& name, int kind, std::wstring& out);

} // namespace vig::order
