/*
 * Plays WAVE resources by id from the sound module named in the model profile, or from the
 * resource module when that one is not found or does not load. The constructor chooses the module
 * once. Playback runs in the background, so the destructor stops it before the members release the
 * module.
 */
#include "window/CSoundPlayer.h"

#include "resource/LanguageSection.h"
#include "resource/ResourceModule.h"
#include "win/WinText.h"

#include <mmsystem.h>

namespace vig {

namespace {

std::wstring SoundModulePath(const std::wstring& datFileName, const std::wstring& installPath)
{
    std::wstring section;
    if (datFileName.empty() || installPath.empty() || !GetLanguageSection(datFileName, section) || section.empty())
        return {};
    wchar_t name[MAX_PATH] = {};
    const DWORD length = ::GetPrivateProfileStringW(section.c_str(), L"WAVRES", L"", name,
                                                    static_cast<DWORD>(std::size(name)), datFileName.c_str());
    // A name that filled the buffer was cut off: no module rather than another file.
    if (length == 0 || length >= std::size(name) - 1) return {};
    const std::wstring path = JoinPath(installPath, std::wstring(name, length));
    return FileExists(path) ? path : std::wstring();
}

} // namespace

CSoundPlayer::CSoundPlayer(const std::wstring& datFileName, const std::wstring& installPath, HMODULE resources)
    : m_hResources(resources)
{
    const std::wstring path = SoundModulePath(datFileName, installPath);
    if (!path.empty()) m_hSoundModule = LoadResourceModule(path);
}

CSoundPlayer::~CSoundPlayer() { Stop(); }

bool CSoundPlayer::Play(int soundId) const
{
    // MAKEINTRESOURCEW keeps just the low 16 bits: 0x10001 would play sound 1, so larger ids are
    // refused, as are 0 and negative ones.
    if (!IsUsable() || soundId <= 0 || soundId > 0xFFFF) return false;
    return ::PlaySoundW(MAKEINTRESOURCEW(soundId), Module(), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void CSoundPlayer::Stop() const { ::PlaySoundW(nullptr, nullptr, 0); }

} // namespace vig
