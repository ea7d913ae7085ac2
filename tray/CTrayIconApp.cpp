#include "CTrayIconApp.h"

#include "CCommandInfo.h"
#include "CMainFrame.h"
#include "StartupEntry.h"
#include "registry/UsrDatRegistry.h"
#include "trace/TrayLog.h"

#include <commctrl.h>

#include <memory>

namespace vig {

namespace {

// Releases the user-data library however the start ends.
struct UsrDatBindingScope {
    ~UsrDatBindingScope() { UsrDatRegistry::Release(); }
};

} // namespace

int CTrayIconApp::Run(HINSTANCE instance, const std::wstring& commandLine)
{
    TrayLogInit();
    TrayLog(L"***** LOG START ******");
    const int result = InitInstance(instance, commandLine);
    TrayLog(L"***** LOG END ******");
    return result;
}

int CTrayIconApp::InitInstance(HINSTANCE instance, const std::wstring& commandLine)
{
    TrayLog(L"CTrayIconApp::InitInstance");
    TrayLogPair(L"CmdLine", commandLine.c_str());
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    CCommandInfo cmdInfo;
    if (!cmdInfo.Parse(commandLine)) return 0;
    if (cmdInfo.m_szModelID.empty()) {
        TrayLog(L"no model ID");
        return 0;
    }
    const UsrDatBindingScope binding;
    if (UsrDatRegistry::Initialize(UsrDatRegistry::kByDriver, cmdInfo.m_szDriverName) < 0) {
        TrayLog(L"Error UsrDatRegistry::Initialize");
        return 0;
    }
    TrayLogPair(L"cmdInfo.m_szPrinterName", cmdInfo.m_szPrinterName.c_str());
    TrayLogPair(L"cmdInfo.m_szDriverName", cmdInfo.m_szDriverName.c_str());
    TrayLogPair(L"cmdInfo.m_szPortName", cmdInfo.m_szPortName.c_str());
    TrayLogPair(L"cmdInfo.m_szModelID", cmdInfo.m_szModelID.c_str());
    TrayLogValue(L"cmdInfo.m_fRemove", cmdInfo.m_fRemove ? 1 : 0);
    TrayLogValue(L"cmdInfo.m_IconFrom", cmdInfo.m_IconFrom);
    TrayLogValue(L"cmdInfo.m_fIconInstall", cmdInfo.m_fIconInstall ? 1 : 0);

    // Log-on starts wait for the desktop; a start beside a running instance gives it time to settle.
    if (cmdInfo.m_IconFrom == 2) {
        ::Sleep(2000);
    } else {
        ::Sleep(100);
        if (!cmdInfo.m_fRemove && ::FindWindowW(kTrayWindowClass, kTrayWindowTitle)) ::Sleep(1500);
    }
    const bool byPrinter = !cmdInfo.m_szPrinterName.empty() && !cmdInfo.m_szDriverName.empty() && !cmdInfo.m_szPortName.empty();
    if (!byPrinter && cmdInfo.m_szPortName.empty()) {
        TrayLog(L"no printer and no port");
        return 0;
    }

    if (!CMainFrame::RegisterWindowClass(instance)) return 0;
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create(instance) ||
        !frame->SetIdentity(cmdInfo.m_szModelID, cmdInfo.m_szPrinterName, cmdInfo.m_szPortName, cmdInfo.m_szDriverName,
                            cmdInfo.m_fRemove, cmdInfo.m_fIconInstall))
        return 0;
    const int result = frame->StartUp();
    TrayLogValue(L"MainFrame.StartUp() : Result", result);
    if (result == -1) {
        DeleteStartupReg(cmdInfo.m_szPrinterName, cmdInfo.m_szParameterFile);
        // Only the file that was read as the parameter file, where it was read.
        if (!cmdInfo.m_szParameterFilePath.empty()) ::DeleteFileW(cmdInfo.m_szParameterFilePath.c_str());
        DisableIconReg(cmdInfo.m_szPrinterName, cmdInfo.m_szPortName);
        frame.reset();
        return 0;
    }
    if (result == 0) {
        frame.reset();
        return 0;
    }
    ::ShowWindow(frame->Handle(), SW_HIDE);
    MSG message{};
    int exitCode = 0;
    while (true) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            exitCode = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1) break;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    frame.reset();
    return exitCode;
}

} // namespace vig
