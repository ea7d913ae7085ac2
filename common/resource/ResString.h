#pragma once
// Texts from string resources of the current resource module (or a named one).

#include <windows.h>

#include <string>

namespace vig {

// Loads string `id` of `module` (null: the current resource module) into `text`; true when the
// string is non-empty. Reads into 512 characters and retries with 256 more while the string fills
// the buffer to within one character.
bool LoadResString(std::wstring& text, UINT id, HMODULE module = nullptr);

// String `id` of `module` (null: the current resource module); empty when it cannot be loaded.
std::wstring ResText(UINT id, HMODULE module = nullptr);

// A text made from a string id of the current resource module. A string that cannot be loaded gives an
// empty text and the debugger line "Warning: implicit LoadString(<id>) failed".
class CResString {
public:
    explicit CResString(UINT id);
    const std::wstring& Str() const noexcept { return m_szText; }
    const wchar_t* c_str() const noexcept { return m_szText.c_str(); }
    bool IsEmpty() const noexcept { return m_szText.empty(); }

private:
    std::wstring m_szText;
};

} // namespace vig
