#include "ui/CCustomControlClass.h"

#include "resource/ResourceModule.h"

namespace vig {

CCustomControlClass::CCustomControlClass(const wchar_t* name, WNDPROC procedure, UINT style) noexcept
    : m_pName(name), m_Procedure(procedure), m_nStyle(style)
{
}

CCustomControlClass::~CCustomControlClass()
{
    // Fails harmlessly while windows of the class are left; the system drops the class with the process.
    if (m_Atom) ::UnregisterClassW(m_pName, Instance());
}

ATOM CCustomControlClass::Register() noexcept
{
    const std::lock_guard hold(m_Lock);
    if (m_Atom) return m_Atom;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = m_nStyle;
    windowClass.lpfnWndProc = m_Procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = m_pName;
    m_Atom = ::RegisterClassExW(&windowClass);
    return m_Atom;
}

HINSTANCE CCustomControlClass::Instance() const noexcept { return OwnModule(); }

} // namespace vig
