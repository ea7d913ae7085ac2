#pragma once
// Chooses the model profile's language section for the user: the section whose "ResDll" names the
// resource module to load.

#include <windows.h>

#include <string>

namespace vig {

inline constexpr int kLanguageBadArgument = -1; // also: the "Language" section is missing or unreadable
inline constexpr int kLanguageNoMemory = -3;
inline constexpr int kLanguageBufferTooSmall = -4;

// Writes the chosen section name to `section`, whose size in bytes `sizeBytes` gives. Returns the
// name's length in characters (0: no section has an existing "ResDll"; the name is then empty) or
// a negative code; on kLanguageBufferTooSmall `*sizeBytes` holds the bytes needed.
// `languageId` 0 means the user's default language; tests pass others.
int GetLanguageSection(wchar_t* section, DWORD* sizeBytes, const wchar_t* profilePath, LANGID languageId = 0);

// The same as a string; false on any failure.
bool GetLanguageSection(const std::wstring& profilePath, std::wstring& section, LANGID languageId = 0);

// The whole "Language" section of a profile as the platform returns it (NUL-separated lines), read
// with a buffer that grows by 260 bytes until the section fits. False when missing or empty.
bool ReadLanguageTableText(const std::wstring& profilePath, std::wstring& text);

} // namespace vig
