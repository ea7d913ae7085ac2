/*
 * Builds what the view tests run on: resource modules loaded once, a real dialog with the views
 * initialised on it, and status and job objects filled from plain spec structs. A test takes a
 * module from LoadedModules, makes a ViewsDialog from it, and can feed its views with the results
 * of MakeStatus and MakeJob. The dialog procedure finds its object through the dialog's user data
 * and passes owner-draw requests on to the views. The current resource module is shared state that
 * each ViewsDialog replaces and later puts back, so objects whose lifetimes overlap must be
 * destroyed in reverse order.
 */
#include "ViewsTestSupport.h"

#include "TestFiles.h"

#include "resource/ResourceModule.h"
#include "status/StatusClassInfo.h"
#include "window/MeterClasses.h"

#include "StatusWindowIds.h"

#include <algorithm>

namespace viewtest {

const Modules& LoadedModules()
{
    // Kept for the whole program: the dialogs' meter controls are made in these instances.
    static vig::UniqueModule english(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES409.DLL"));
    static vig::UniqueModule german(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES407.DLL"));
    static vig::UniqueModule bitmaps(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXBMP.DLL"));
    // Runs once, on the first call, after the three loads above. A language module that did not
    // load is skipped here and appears as a null handle in the result.
    static const Modules modules = [] {
        for (const HMODULE module : {english.Get(), german.Get()})
            if (module) vig::RegisterMeterClasses(module);
        vig::SetCurrentBitmapModule(bitmaps.Get());
        return Modules{english.Get(), german.Get(), bitmaps.Get()};
    }();
    return modules;
}

ViewsDialog::ViewsDialog(HMODULE resources)
{
    m_hPreviousModule = vig::SetCurrentResourceModule(resources);
    // `this` arrives as the lParam of WM_INITDIALOG, where Procedure stores it for later messages.
    m_window.Reset(::CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_STATUS_WINDOW), nullptr, &Procedure,
                                        reinterpret_cast<LPARAM>(this)));
    // Returning early leaves m_bReady false; the destructor still runs and restores the previous
    // module.
    if (!m_window) return;
    ::SetWindowPos(m_window.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    vig::DialogViewNames names;
    names.szPrinterName = kPrinter;
    names.szPortName = kPort;
    names.szUserKey = kUserKey;
    m_bReady = m_views.Initialize(m_window.Get(), resources, names);
    m_views.SetSupportFlags(true, true);
    m_views.SetInkOrderOffered(true);
}

ViewsDialog::~ViewsDialog()
{
    // The views are released while their window still exists. Left to the members' own
    // destruction, the window would go first, as it is declared after the views.
    m_views.Release();
    m_window.Reset();
    vig::SetCurrentResourceModule(m_hPreviousModule);
}

INT_PTR CALLBACK ViewsDialog::Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
    case WM_DRAWITEM:
        // Messages that come before WM_INITDIALOG find no stored pointer yet and are left to the
        // default handling.
        if (auto* self = reinterpret_cast<ViewsDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER)))
            return self->m_views.OnDrawItem(static_cast<int>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    default:
        return FALSE;
    }
}

std::unique_ptr<vig::CPrinterStatus> MakeStatus(const StatusSpec& spec)
{
    vig::StatusClassInfo info;
    info.cls.row.statusNo = spec.statusNo;
    info.cls.row.titleId = spec.titleId;
    info.cls.row.detailId = spec.detailId;
    info.cls.row.mainButton = spec.mainButton;
    info.cls.row.subButton = spec.subButton;
    info.cls.hasPicture = true;
    info.cls.picture = vig::PictureRow{1, spec.pictureGroup, 1, 0, spec.animatedIcon, 0};
    info.dwType = spec.troubleType;
    // Without inkData the spec's warningBits and inkStateBits are ignored.
    if (spec.inkData) {
        info.cls.hasBuffer = true;
        info.cls.buffer.byInkCount = 4;
        info.cls.buffer.byInkCodeCount = 4;
        info.cls.buffer.dwWarningBits = spec.warningBits;
        info.cls.buffer.dwInkStateBits = spec.inkStateBits;
    }
    return std::make_unique<vig::CPrinterStatus>(info, spec.value);
}

vig::CProgressInfo MakeJob(const JobSpec& spec)
{
    vig::JobRecord record{};
    record.dwJobId = spec.jobId;
    record.dwParam = 1;
    const auto copyText = [](const std::wstring& text, char16_t (&target)[vig::kJobTextUnits]) {
        // Longer texts are cut to leave one unit free; the record starts zeroed, so that unit is
        // the terminator.
        const std::size_t units = std::min(text.size(), vig::kJobTextUnits - 1);
        std::copy_n(text.begin(), units, target);
    };
    copyText(spec.document, record.szDocument);
    copyText(spec.mediaType, record.szMediaType);
    copyText(spec.paperSize, record.szPaperSize);
    std::copy_n(spec.paperIds, 3, record.wPaperId);
    record.dwJobStatus = spec.status;
    record.dwSheets[0] = spec.sheetsDone;
    record.dwSheets[1] = spec.sheetsAll;
    record.dwProgressDone = spec.done;
    record.dwProgressTotal = spec.total;
    record.dwRemainTimeKnown = spec.remainKnown ? 1 : 0;
    record.dwRemainTime = spec.remainSeconds;
    vig::CProgressInfo job;
    job.SetProgressData(record);
    return job;
}

bool StyleVisible(HWND control) { return (::GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

bool MenuItemEnabled(HWND window, UINT command)
{
    const UINT state = ::GetMenuState(::GetSystemMenu(window, FALSE), command, MF_BYCOMMAND);
    // GetMenuState answers -1 for a command the menu lacks, which has every flag bit set and is
    // tested separately; a missing item counts as not enabled.
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

} // namespace viewtest
