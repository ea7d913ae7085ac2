#pragma once
// A dialog template built in memory, for tests of dialog code that need no resource module.

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

class DialogTemplate {
public:
    // Coordinates in dialog units. No DS_SETFONT: the dialog uses the system font.
    DialogTemplate(DWORD style, int x, int y, int cx, int cy, const std::wstring& title);

    // `windowClass`: a predefined class atom (0x0080 button, 0x0081 edit, 0x0082 static).
    DialogTemplate& Add(WORD windowClass, WORD id, DWORD style, int x, int y, int cx, int cy,
                        const std::wstring& text = L"");
    DialogTemplate& Button(WORD id, const std::wstring& text, int x, int y, bool isDefault = false);
    DialogTemplate& Edit(WORD id, int x, int y, int cx);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void AlignToDword();
    void PutDword(DWORD value);
    void PutString(const std::wstring& text);

    std::vector<WORD> m_words;
};

} // namespace vigtest
