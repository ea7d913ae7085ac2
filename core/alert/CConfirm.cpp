/*
 * Asks a question whose texts must all load before it can be answered. DoModal enters Run, OnInit
 * fills in the texts and OnCommand ends the dialog.
 */
#include "alert/CConfirm.h"

#include "resource/ResString.h"
#include "trace/TraceScope.h"

#include <string>

namespace vig {

namespace {

// The trace names the step that found a text missing by these numbers.
constexpr int kCaptionLine = 97;
constexpr int kTextLines[] = {110, 123, 135};

} // namespace

CConfirm::CConfirm(HWND owner, HINSTANCE resources) noexcept : CModelessDialog(kIddConfirm, owner, resources) {}

int CConfirm::DoModal()
{
    TraceScope trace(L"CConfirm::DoModal");
    const int result = Run();
    // Folds every result but IDOK into IDCANCEL, so that a dialog that failed to run never counts
    // as consent.
    const int answer = result == IDOK ? IDOK : IDCANCEL;
    trace.Print(L"nRet = %d\n", answer);
    return answer;
}

BOOL CConfirm::OnInit()
{
    TraceScope trace(L"CConfirm::OnInitDialog");
    const Window dialog = DialogWindow();
    auto missing = [&](int line) {
        trace.Print(L"line = %d\n", line);
        End(IDCANCEL, IDCANCEL);
        return FALSE;
    };
    std::wstring text;
    if (!LoadResString(text, kIdsConfirmCaption, m_hInstance)) return missing(kCaptionLine);
    dialog.SetText(text);
    // The arrays run in parallel: text i goes to control i, and a miss at i = 1 traces 123.
    for (std::size_t i = 0; i < std::size(kIdsConfirmTexts); ++i) {
        if (!LoadResString(text, kIdsConfirmTexts[i], m_hInstance)) return missing(kTextLines[i]);
        dialog.Item(kIdcConfirmTexts[i]).SetText(text);
    }
    return TRUE;
}

void CConfirm::OnCommand(int id, UINT code)
{
    if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) {
        End(id, id);
        return;
    }
    Default();
}

} // namespace vig
