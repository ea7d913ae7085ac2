#include "DialogTemplate.h"

namespace vigtest {

namespace {

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;

} // namespace

DialogTemplate::DialogTemplate(DWORD style, int x, int y, int cx, int cy, const std::wstring& title)
{
    PutDword(style);
    PutDword(0); // extended style
    m_words.push_back(0); // item count, raised by Add
    for (const int value : {x, y, cx, cy}) m_words.push_back(static_cast<WORD>(value));
    m_words.push_back(0); // no menu
    m_words.push_back(0); // the predefined dialog class
    PutString(title);
}

DialogTemplate& DialogTemplate::Add(WORD windowClass, WORD id, DWORD style, int x, int y, int cx, int cy,
                                    const std::wstring& text)
{
    AlignToDword(); // every item starts on a DWORD boundary
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0); // extended style
    for (const int value : {x, y, cx, cy}) m_words.push_back(static_cast<WORD>(value));
    m_words.push_back(id);
    m_words.push_back(0xFFFF);
    m_words.push_back(windowClass);
    PutString(text);
    m_words.push_back(0); // no creation data
    ++m_words[4];         // cdit: after style (2 words) and extended style (2 words)
    return *this;
}

DialogTemplate& DialogTemplate::Button(WORD id, const std::wstring& text, int x, int y, bool isDefault)
{
    return Add(kButton, id, (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, x, y, 50, 14, text);
}

DialogTemplate& DialogTemplate::Edit(WORD id, int x, int y, int cx)
{
    return Add(kEdit, id, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, x, y, cx, 14);
}

void DialogTemplate::AlignToDword()
{
    if (m_words.size() % 2 != 0) m_words.push_back(0);
}

void DialogTemplate::PutDword(DWORD value)
{
    m_words.push_back(LOWORD(value));
    m_words.push_back(HIWORD(value));
}

void DialogTemplate::PutString(const std::wstring& text)
{
    m_words.insert(m_words.end(), text.begin(), text.end());
    m_words.push_back(0);
}

} // namespace vigtest
