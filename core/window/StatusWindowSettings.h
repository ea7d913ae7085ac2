#pragma once
// What PrStartView reads once for all the library's windows: the model's settings from the model
// profile and the default monitoring interval from the resource module.

#include <string>

namespace vig {

struct ModelSettings {
    int nInkColorNum = 4;
    int nSetupUtility = 0;
    int nLanguage = 0;
    int nSendRScommand = 0;
    int nCommErrDisableTime = 0; // milliseconds
    int nMaintenanceTankNum = 0;
    int nInkTankViewCtrl = 0;
};

// The model's section of the model profile `datFileName`; the defaults where a key is missing.
ModelSettings ReadModelSettings(const std::wstring& datFileName, const std::wstring& modelId);
void SetModelSettings(const ModelSettings& settings);
ModelSettings CurrentModelSettings();

// Seconds; 10 until set (window/portable/DefaultTimer.h decides the value).
void SetDefaultTimerSeconds(int seconds);
int DefaultTimerSeconds();

} // namespace vig
