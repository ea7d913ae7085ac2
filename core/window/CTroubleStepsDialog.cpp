#include "window/CTroubleStepsDialog.h"

#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 500;

TroubleSteps ReadResourceSteps(HMODULE module, HRSRC resource)
{
    if (!module || !resource) return {};
    const HGLOBAL loaded = ::LoadResource(module, resource);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = ::SizeofResource(module, resource);
    if (!data || size == 0) return {};
    return ReadTroubleSteps({static_cast<const std::uint8_t*>(data), size});
}

} // namespace

CTroubleStepsDialog::CTroubleStepsDialog(HWND owner, HINSTANCE resources, HMODULE troubleModule, HRSRC resource)
    : CModelessDialog(kTemplate, owner, resources), m_hTroubleModule(troubleModule),
      m_steps(ReadResourceSteps(troubleModule, resource))
{
}

void CTroubleStepsDialog::ShowStep(std::size_t index)
{
    if (index >= m_steps.steps.size()) return;
    m_index = index;
    m_tick = 0;
    const TroubleStep& step = m_steps.steps[index];
    std::wstring text;
    LoadResString(text, step.textId, m_hInstance);
    ::SetDlgItemTextW(m_hWnd, kTextId, text.c_str());
    const bool next = (step.flags & kStepNext) != 0;
    const bool finish = !next && (step.flags & kStepFinish) != 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kBackId), (step.flags & kStepBack) && index > 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, kNextId), next ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNextId), next && index + 1 < m_steps.steps.size());
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), finish || !next ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kExtraId), (step.flags & kStepExtraButton) ? SW_SHOW : SW_HIDE);
    ::SendMessageW(m_hWnd, DM_SETDEFID, next ? kNextId : IDOK, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, kPictureId), step.frames ? SW_SHOW : SW_HIDE);
    ShowFrame();
}

void CTroubleStepsDialog::ShowFrame()
{
    if (m_index >= m_steps.steps.size()) return;
    const unsigned id = FrameBitmap(m_steps.steps[m_index], m_tick);
    if (id == 0) return;
    // The frames sit beside the steps; a driver may keep its pictures in the bitmap module.
    HBITMAP bitmap = ::LoadBitmapW(m_hTroubleModule, MAKEINTRESOURCEW(id));
    if (!bitmap && CurrentBitmapModule()) bitmap = ::LoadBitmapW(CurrentBitmapModule(), MAKEINTRESOURCEW(id));
    if (!bitmap) return;
    UniqueBitmap frame(bitmap);
    ::SendDlgItemMessageW(m_hWnd, kPictureId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(frame.Get()));
    // The control shows the new frame: the previous one can go.
    m_frame = std::move(frame);
}

BOOL CTroubleStepsDialog::OnInit()
{
    TraceScope trace(L"CTroubleStepsDialog::OnInitDialog");
    if (!m_steps.caption.empty())
        ::SetWindowTextW(m_hWnd, std::wstring(m_steps.caption.begin(), m_steps.caption.end()).c_str());
    ShowStep(0);
    ::SetTimer(m_hWnd, kFrameTimer, kFrameMs, nullptr);
    return TRUE;
}

void CTroubleStepsDialog::OnTimer(UINT_PTR id)
{
    if (id != kFrameTimer) return;
    ++m_tick;
    ShowFrame();
}

void CTroubleStepsDialog::OnCommand(int id, UINT)
{
    switch (id) {
    case kBackId:
        if (m_index > 0) ShowStep(m_index - 1);
        break;
    case kNextId:
        ShowStep(m_index + 1);
        break;
    case IDOK:
    case kExtraId:
        ::KillTimer(m_hWnd, kFrameTimer);
        End(IDOK, 1);
        break;
    case IDCANCEL:
        ::KillTimer(m_hWnd, kFrameTimer);
        End(IDCANCEL, 2);
        break;
    default:
        break;
    }
}

void CTroubleStepsDialog::OnClose()
{
    ::KillTimer(m_hWnd, kFrameTimer);
    End(IDCANCEL, 2);
}

} // namespace vig
