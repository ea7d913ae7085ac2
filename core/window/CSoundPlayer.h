#pragma once
// Plays the status sounds of a printer model: WAVE resources of the sound module the model profile
// names for the user's language ("WAVRES", beside the driver's files), else of the resource module.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

class CSoundPlayer {
public:
    // `datFileName`: the model profile; `installPath`: the driver's folder; `resources`: the
    // resource module, used when the profile names no sound module or it does not load.
    CSoundPlayer(const std::wstring& datFileName, const std::wstring& installPath, HMODULE resources);
    ~CSoundPlayer();
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // A player without any module plays nothing and is not kept.
    bool IsUsable() const { return Module() != nullptr; }
    HMODULE Module() const { return m_hSoundModule ? m_hSoundModule.Get() : m_hResources; }

    // Starts sound resource `soundId` and returns at once; false when it cannot start.
    bool Play(int soundId) const;
    // Stops whatever plays.
    void Stop() const;

private:
    UniqueModule m_hSoundModule;
    HMODULE m_hResources = nullptr;
};

} // namespace vig
