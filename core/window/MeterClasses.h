#pragma once
// The two narrow-character window classes that dialog templates of the driver's resource modules
// place by name: the ink meter and the track bar. Both are registered together in the resource
// module's instance (that is where the dialog's controls are looked up) and unregistered together.
// Registrations are counted per instance, so that two windows that use the classes at the same time
// (the status window and the ink-order dialog) do not take them away from each other.

#include <windows.h>

namespace vig {

inline constexpr char kInkMeterClassName[] = "NVInkMeterLIB";
inline constexpr char kTrackBarClassName[] = "NVTrackBarLIB";

// True when both classes are registered in `instance` for this caller (also when they were
// registered before).
bool RegisterMeterClasses(HINSTANCE instance) noexcept;
// Ends this caller's registration; the last one unregisters both classes. Unregistering fails
// harmlessly while windows of a class are left: the next registration then finds them in place.
void UnregisterMeterClasses(HINSTANCE instance) noexcept;

LRESULT CALLBACK InkMeterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TrackBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vig
