#pragma once
// The version information dialog of the status window's system menu (template 104): the versions of
// the driver, the launcher, this library, the communication library and the driver's service
// program, as the version panel decides them.

#include "portable/ids/ControlIds.h"
#include "portable/ids/TemplateIds.h"
#include "ui/CModelessDialog.h"

#include <windows.h>

#include <string>

namespace vig {

class CVersionDialog : public CModelessDialog {
public:
    // Values and the labels that may be hidden; the other labels are fixed texts of the template.

    CVersionDialog(HWND owner, HINSTANCE resources, std::wstring driverName, std::wstring modelId,
                   std::wstring printerName);

protected:
    // Shows the versions.
    BOOL OnInit() override;
    // OK ends it with 1, Cancel and closing it with 2.
    void OnCommand(int id, UINT code) override;
    void OnClose() override;

private:
    void ShowVersions();

    std::wstring m_szDriverName;
    std::wstring m_szModelID;
    std::wstring m_szPrinterName;
};

} // namespace vig
