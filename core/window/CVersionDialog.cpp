/*
 * Fills the version dialog once, while it initialises: the three names kept since construction go
 * to the version panel's gathering step, its decision comes back as one entry per line, and each
 * entry is put on its controls. Both ways of leaving go through End.
 */
#include "window/CVersionDialog.h"

#include "resource/VersionPanelSource.h"
#include "trace/TraceScope.h"

#include <utility>

namespace vig {

namespace {

void ApplyLine(HWND dialog, int valueId, int labelId, const VersionPanelLine& line)
{
    const int show = line.visible ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(dialog, valueId), show);
    // A label id of 0 means the label stays as the template has it; only the communication library
    // and srcv lines hide theirs.
    if (labelId) ::ShowWindow(::GetDlgItem(dialog, labelId), show);
    // A visible line without a text keeps what the template shows. The text is widened character
    // by character, with no code page conversion, so it has to be plain ASCII.
    if (line.visible && line.text)
        ::SetDlgItemTextW(dialog, valueId, std::wstring(line.text->begin(), line.text->end()).c_str());
}

} // namespace

CVersionDialog::CVersionDialog(HWND owner, HINSTANCE resources, std::wstring driverName, std::wstring modelId,
                               std::wstring printerName)
    : CModelessDialog(kIddVersion, owner, resources), m_szDriverName(std::move(driverName)),
      m_szModelID(std::move(modelId)), m_szPrinterName(std::move(printerName))
{
}

void CVersionDialog::ShowVersions()
{
    TraceScope trace(L"CVersionDialog::ShowVersions");
    const VersionPanelDecision panel =
        DecideVersionPanel(GatherVersionPanelInputs({m_szDriverName, m_szModelID, m_szPrinterName}));
    ApplyLine(m_hWnd, kIdcVersionDriver, 0, panel.driver);
    ApplyLine(m_hWnd, kIdcVersionLauncher, 0, panel.launcher);
    ApplyLine(m_hWnd, kIdcVersionLibrary, 0, panel.library);
    ApplyLine(m_hWnd, kIdcVersionComm, kIdcVersionCommLabel, panel.commLibrary);
    ApplyLine(m_hWnd, kIdcVersionSrcv, kIdcVersionSrcvLabel, panel.srcv);
    for (int id : {kIdcVersionEnvLabel, kIdcVersionEnv})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), panel.envControlsVisible ? SW_SHOW : SW_HIDE);
}

BOOL CVersionDialog::OnInit()
{
    ShowVersions();
    return TRUE;
}

void CVersionDialog::OnCommand(int id, UINT)
{
    if (id == IDOK)
        End(IDOK, 1);
    else if (id == IDCANCEL)
        End(IDCANCEL, 2);
}

void CVersionDialog::OnClose() { End(IDCANCEL, 2); }

} // namespace vig
