#include "ui/CCustomControlClass.h"

#include "resource/ResourceModule.h"

namespace vig {

CCustomControlClass::CCustomControlClass(const wchar_t* name, WNDPROC procedure, UINT style) noexcept
    : m_name(name), m_procedure(procedure), m_style(style)
{
}

CCustomControlClass::~CCustomControlClass()
{
    // Fails harmlessly while windows of the class are left; the system drops the class with the process.
    if (m_atom) ::UnregisterClassW(m_name, Instance());
}

ATOM CCustomControlClass::Register() noexcept
{
    const std::lock_guard hold(m_lock);
    if (m_atom) return m_atom;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = m_style;
    windowClass.lpfnWndProc = m_procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = m_name;
    m_atom = ::RegisterClassExW(&windowClass);
    return m_atom;
}

HINSTANCE CCustomControlClass::Instance() const noexcept { return OwnModule(); }

} // namespace vig
