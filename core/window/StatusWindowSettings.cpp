/*
 * Reads a model's numbers from one section of a profile file and keeps process-wide values for
 * later readers. ReadModelSettings only builds a value; it becomes the current one when it is
 * passed to SetModelSettings. The settings structure is guarded by a lock, while the timer
 * interval, a single integer, is atomic.
 */
#include "window/StatusWindowSettings.h"

#include "win/CCsLock.h"

#include <windows.h>

#include <atomic>

namespace vig {

namespace {

CCsLock g_lock;
ModelSettings g_settings;
std::atomic<int> g_timerSeconds{10};

int ProfileNumber(const std::wstring& section, const wchar_t* key, int fallback, const std::wstring& file)
{
    // A missing key, section or file gives the fallback alike, so a wrong path looks like a model
    // with defaults.
    return static_cast<int>(::GetPrivateProfileIntW(section.c_str(), key, fallback, file.c_str()));
}

} // namespace

ModelSettings ReadModelSettings(const std::wstring& datFileName, const std::wstring& modelId)
{
    ModelSettings settings;
    if (datFileName.empty() || modelId.empty()) return settings;
    settings.nInkColorNum = ProfileNumber(modelId, L"INKCOLORNUM", 4, datFileName);
    settings.nSetupUtility = ProfileNumber(modelId, L"SetupUtility", 0, datFileName);
    settings.nLanguage = ProfileNumber(modelId, L"Language", 0, datFileName);
    settings.nSendRScommand = ProfileNumber(modelId, L"SendRScommand", 0, datFileName);
    settings.nCommErrDisableTime = ProfileNumber(modelId, L"CommErrDisableTime", 0, datFileName);
    settings.nMaintenanceTankNum = ProfileNumber(modelId, L"MaintenanceTankNum", 0, datFileName);
    settings.nInkTankViewCtrl = ProfileNumber(modelId, L"InkTankViewCtrl", 0, datFileName);
    return settings;
}

void SetModelSettings(const ModelSettings& settings)
{
    CCsHold hold(g_lock);
    g_settings = settings;
}

ModelSettings CurrentModelSettings()
{
    CCsHold hold(g_lock);
    // The copy is made before `hold` ends, so a caller gets one whole set of fields.
    return g_settings;
}

void SetDefaultTimerSeconds(int seconds) { g_timerSeconds.store(seconds); }

int DefaultTimerSeconds() { return g_timerSeconds.load(); }

} // namespace vig
