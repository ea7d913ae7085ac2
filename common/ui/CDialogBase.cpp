#include "ui/CDialogBase.h"

namespace vig {

CDialogBase::CDialogBase(const wchar_t* traceName, DialogSource source, HWND owner, HINSTANCE instance) noexcept
    : CWindowBase(traceName, Kind::Dialog), m_nTemplateId(source.id), m_pTemplate(source.built), m_hWndOwner(owner),
      m_hInstance(instance)
{
}

} // namespace vig
