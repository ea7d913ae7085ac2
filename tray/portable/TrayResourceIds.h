#pragma once
// The tray program's own numbers: its menu and commands in the driver's resource module, its icons
// in the bitmap module, and its window's timers. The extra items' commands are counted from
// kFirstExtraItemId (portable/TrayCommandText.h).

#include <array>
#include <cstdint>

namespace vig {

inline constexpr int kIdmTrayMenu = 801;   // the menu resource; its first pop-up is the tray menu
inline constexpr int kIdmOpenStatus = 900; // the first item, renamed to the printer
inline constexpr int kIdmOpenPreferences = 901;
inline constexpr int kIdmLastUniAux = 999; // commands from the first extra item to here are utility calls

// The icon choices 0, 1 and 2 ("TrayIconSelected"), 16 x 16.
inline constexpr std::array kIdiTrayIcons{700, 701, 702};

// Timers of the tray window.
inline constexpr std::uintptr_t kTimerPrinterCheck = 2;    // every "TrayIconEndTime" milliseconds
inline constexpr std::uintptr_t kTimerMonitoringCheck = 4; // every 3,000 ms

} // namespace vig
