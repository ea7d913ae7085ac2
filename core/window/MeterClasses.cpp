#include "window/MeterClasses.h"

#include "window/WindowStateBlock.h"

#include <map>
#include <mutex>

namespace vig {

namespace {

std::mutex g_lock;
std::map<HINSTANCE, int> g_registrations; // guarded by g_lock

// Registers one class; a class of that name already registered with this procedure (left over
// from a registration that could not be undone while its windows lived) is taken as it is.
bool RegisterOne(HINSTANCE instance, const char* name, WNDPROC procedure) noexcept
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, name, &existing)) {
        if (existing.lpfnWndProc == procedure) return true;
        // Someone else's class of our name: ours must replace it.
        if (!::UnregisterClassA(name, instance)) return false;
    }
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = kMeterWindowExtraBytes;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return ::RegisterClassExA(&windowClass) != 0;
}

} // namespace

bool RegisterMeterClasses(HINSTANCE instance) noexcept
{
    try {
        const std::lock_guard hold(g_lock);
        int& count = g_registrations[instance];
        if (count == 0) {
            if (!RegisterOne(instance, kInkMeterClassName, &InkMeterProc)) return false;
            if (!RegisterOne(instance, kTrackBarClassName, &TrackBarProc)) {
                ::UnregisterClassA(kInkMeterClassName, instance);
                return false;
            }
        }
        ++count;
        return true;
    } catch (...) {
        return false; // no memory for the count
    }
}

void UnregisterMeterClasses(HINSTANCE instance) noexcept
{
    const std::lock_guard hold(g_lock);
    const auto found = g_registrations.find(instance);
    if (found == g_registrations.end()) return;
    if (--found->second > 0) return;
    g_registrations.erase(found);
    ::UnregisterClassA(kInkMeterClassName, instance);
    ::UnregisterClassA(kTrackBarClassName, instance);
}

} // namespace vig
