/*
 * Steps through a list of instructions read from a resource, each with a text, buttons chosen by
 * its flags and possibly an animated picture. The constructor reads the steps before the window is
 * set up; OnInit shows step 0 and starts the frame timer. ShowStep resets the tick so that the
 * picture starts over, and ShowFrame then loads the frame for each tick. Every way out kills the
 * timer before End.
 */
#include "window/CTroubleStepsDialog.h"

#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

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

// The module handle is kept because frames are loaded from it at every tick, so the module has to
// stay loaded until the dialog has ended.
CTroubleStepsDialog::CTroubleStepsDialog(HWND owner, HINSTANCE resources, HMODULE troubleModule, HRSRC resource)
    : CModelessDialog(kIddTroubleSteps, owner, resources), m_hTroubleModule(troubleModule),
      m_Steps(ReadResourceSteps(troubleModule, resource))
{
}

void CTroubleStepsDialog::ShowStep(std::size_t index)
{
    // An index past the end changes nothing: in a list of 3, Next on index 2 asks for 3 and stays,
    // and an empty list leaves the controls as the template made them.
    if (index >= m_Steps.steps.size()) return;
    m_nIndex = index;
    m_nTick = 0;
    const TroubleStep& step = m_Steps.steps[index];
    std::wstring text;
    LoadResString(text, step.textId, m_hInstance);
    ::SetDlgItemTextW(m_hWnd, kIdcStepText, text.c_str());
    const bool next = (step.flags & kStepNext) != 0;
    // Next wins over finish: a step with both flags shows Next and hides OK, and a step with
    // neither flag still gets OK.
    const bool finish = !next && (step.flags & kStepFinish) != 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kIdcStepBack), (step.flags & kStepBack) && index > 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, kIdcStepNext), next ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kIdcStepNext), next && index + 1 < m_Steps.steps.size());
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), finish || !next ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kIdcStepExtra), (step.flags & kStepExtraButton) ? SW_SHOW : SW_HIDE);
    ::SendMessageW(m_hWnd, DM_SETDEFID, next ? kIdcStepNext : IDOK, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, kIdcStepPicture), step.frames ? SW_SHOW : SW_HIDE);
    ShowFrame();
}

void CTroubleStepsDialog::ShowFrame()
{
    if (m_nIndex >= m_Steps.steps.size()) return;
    const unsigned id = FrameBitmap(m_Steps.steps[m_nIndex], m_nTick);
    // Without a frame, or without its bitmap, the previous picture stays in the control.
    if (id == 0) return;
    // The frames sit beside the steps; a driver may keep its pictures in the bitmap module.
    HBITMAP bitmap = ::LoadBitmapW(m_hTroubleModule, MAKEINTRESOURCEW(id));
    if (!bitmap && CurrentBitmapModule()) bitmap = ::LoadBitmapW(CurrentBitmapModule(), MAKEINTRESOURCEW(id));
    if (!bitmap) return;
    UniqueBitmap frame(bitmap);
    ::SendDlgItemMessageW(m_hWnd, kIdcStepPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(frame.Get()));
    // The control shows the new frame: the previous one can go.
    m_hFrame = std::move(frame);
}

BOOL CTroubleStepsDialog::OnInit()
{
    TraceScope trace(L"CTroubleStepsDialog::OnInitDialog");
    if (!m_Steps.caption.empty())
        ::SetWindowTextW(m_hWnd, std::wstring(m_Steps.caption.begin(), m_Steps.caption.end()).c_str());
    ShowStep(0);
    ::SetTimer(m_hWnd, kTimerStepFrame, kFrameMs, nullptr);
    return TRUE;
}

void CTroubleStepsDialog::OnTimer(UINT_PTR id)
{
    if (id != kTimerStepFrame) return;
    ++m_nTick;
    ShowFrame();
}

void CTroubleStepsDialog::OnCommand(int id, UINT)
{
    switch (id) {
    case kIdcStepBack:
        // ShowStep takes an unsigned index, so 0 - 1 would wrap to a huge one.
        if (m_nIndex > 0) ShowStep(m_nIndex - 1);
        break;
    case kIdcStepNext:
        ShowStep(m_nIndex + 1);
        break;
    case IDOK:
    // The extra button closes the dialog with the same result as OK.
    case kIdcStepExtra:
        ::KillTimer(m_hWnd, kTimerStepFrame);
        End(IDOK, 1);
        break;
    case IDCANCEL:
        ::KillTimer(m_hWnd, kTimerStepFrame);
        End(IDCANCEL, 2);
        break;
    default:
        break;
    }
}

void CTroubleStepsDialog::OnClose()
{
    ::KillTimer(m_hWnd, kTimerStepFrame);
    End(IDCANCEL, 2);
}

} // namespace vig
