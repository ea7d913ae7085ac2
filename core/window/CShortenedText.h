#pragma once
// A static text that ends a text too long for it with "...": the full text is kept, the control
// shows what fits its width in its font.

#include "ui/CSubclassedControl.h"

#include <windows.h>

#include <string>

namespace vig {

class CShortenedText : public CSubclassedControl {
public:
    // Shows `text`, shortened when needed; false when the full text is unchanged.
    bool SetFullText(const std::wstring& text);
    const std::wstring& FullText() const { return m_szFull; }

private:
    std::wstring m_szFull;
    bool m_bSet = false;
};

} // namespace vig
