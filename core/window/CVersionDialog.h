#pragma once
// The version information dialog of the status window's system menu (template 104): the versions of
// the driver, the launcher, this library, the communication library and the driver's service
// program, as the version panel decides them.

#include "ui/CModelessDialog.h"

#include <windows.h>

#include <string>

namespace vig {

class CVersionDialog : public CModelessDialog {
public:
    static constexpr UINT kTemplate = 104;
    // Values and the labels that may be hidden; the other labels are fixed texts of the template.
    static constexpr int kDriverId = 289;
    static constexpr int kLauncherId = 290;
    static constexpr int kLibraryId = 291;
    static constexpr int kCommLabelId = 292;
    static constexpr int kCommId = 293;
    static constexpr int kSrcvLabelId = 294;
    static constexpr int kSrcvId = 295;
    static constexpr int kEnvLabelId = 296;
    static constexpr int kEnvId = 297;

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
