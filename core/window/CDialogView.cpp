#include "window/CDialogView.h"

// Placeholder until the views exist: the composite only keeps its state.

namespace vig {

CDialogView::CDialogView() = default;
CDialogView::~CDialogView() = default;

bool CDialogView::Initialize(HWND dialog, HINSTANCE resources, const DialogViewNames& names)
{
    m_hDialog = dialog;
    m_hResources = resources;
    m_names = names;
    return true;
}

void CDialogView::Release() {}
void CDialogView::SetViewStatus(const CPrinterStatus*, const CProgressInfo*) {}

int CDialogView::ChangeDialogType(int type)
{
    const int previous = m_iDialogType;
    m_iDialogType = type;
    return previous;
}

void CDialogView::ChangeDialogSize() {}
void CDialogView::ShowForType() {}
void CDialogView::SetTitle() {}
std::wstring CDialogView::Title() const { return {}; }
void CDialogView::SetSupportFlags(bool, bool) {}
void CDialogView::SetInkOrderOffered(bool) {}
void CDialogView::DisableStop() {}
void CDialogView::DisablePause() {}
void CDialogView::OnTipBtn() {}
void CDialogView::OnTipHelp(HWND*) {}
bool CDialogView::OnDrawItem(int, const DRAWITEMSTRUCT*) { return false; }

} // namespace vig
