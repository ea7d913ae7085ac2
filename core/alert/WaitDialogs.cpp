/*
 * Turns a wait reason into one modal dialog and hands that dialog's result back unchanged. The
 * media reasons share a template that builds the dialog on the current resource module, so that
 * module must be set before the call. The cartridge check goes its own way, with the model profile
 * instead of a module handle.
 */
#include "alert/WaitDialogs.h"

#include "alert/CAsfTrayAlertDlg.h"
#include "alert/CCdDvdTrayAlertDlg.h"
#include "alert/CDoubleSidesDlg.h"
#include "alert/CScrapeDlg.h"
#include "alert/CStackerDlg.h"
#include "cartridge/CChipWaitDialog.h"
#include "progress/portable/WaitReasons.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

// Runs the dialog on the current resource module's template.
template <class Dialog>
int RunDialog(const WaitDialogRequest& request)
{
    // The module is looked up at each run, so the dialog takes its template from whichever module
    // is current at that moment.
    Dialog dialog(request.owner, static_cast<HINSTANCE>(CurrentResourceModule()));
    return dialog.DoModal(request.waitReason, request.meter, request.connectionType, request.printerName,
                          request.jobId, request.byPort);
}

} // namespace

int RunWaitDialog(const WaitDialogRequest& request)
{
    TraceScope trace(L"RunWaitDialog");
    // Stays 1 for a reason without a case, so the caller clears it.
    int result = kWaitSolved;
    switch (request.waitReason) {
    case kWaitChipCheck: {
        trace.Print(L"*** CHIP check start ***\n");
        // This dialog can also end with 16, so a caller must not read every result other than 1 as
        // a stopped job.
        CChipWaitDialog dialog(request.owner);
        result = dialog.DoModal(request.printerName, request.datFileName, request.meter);
        trace.Print(L"*** CHIP check end ***\niResult : %d\n", result);
        break;
    }
    // Both reasons open the same dialog, which still receives the actual one through DoModal.
    case kWaitDoubleSidedFirst:
    case kWaitDoubleSided:
        trace.Print(L"*** double side printing dialog start ***\n");
        result = RunDialog<CDoubleSidesDlg>(request);
        trace.Print(L"*** double side printing dialog end ***\n");
        break;
    case kWaitStacker:
        trace.Print(L"*** Stacker position check start ***\n");
        result = RunDialog<CStackerDlg>(request);
        trace.Print(L"CStackerDlg.DoModal : Result = %d\n", result);
        trace.Print(L"*** Stacker position check end ***\n");
        break;
    case kWaitScrape:
        trace.Print(L"*** Scrape reduction alert dialog start ***\n");
        result = RunDialog<CScrapeDlg>(request);
        trace.Print(L"*** Scrape reduction alert dialog end ***\n");
        break;
    case kWaitTrayA:
        trace.Print(L"*** Tray position Alert(1) start ***\n");
        result = RunDialog<CCdDvdTrayAlertDlg>(request);
        trace.Print(L"iResult = %d, *** Tray position Alert(1) end ***\n", result);
        break;
    case kWaitTrayB:
        trace.Print(L"*** Tray position Alert(2) start ***\n");
        result = RunDialog<CAsfTrayAlertDlg>(request);
        trace.Print(L"iResult = %d, *** Tray position Alert(2) end ***\n", result);
        break;
    default: break;
    }
    return result;
}

// RunWaitDialog does not consult this itself.
bool IsDoubleSidedDialogRunning() { return CDoubleSidesDlg::IsRunning(); }

} // namespace vig
