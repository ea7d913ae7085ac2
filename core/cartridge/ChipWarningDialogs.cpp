#include "cartridge/ChipWarningDialogs.h"

#include "cartridge/CChipFY06WrDlg.h"
#include "cartridge/CChipFY06WrDlg2.h"
#include "cartridge/CChipFY06WrDlg3.h"
#include "cartridge/CChipFY06WrDlg4.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"

#include <memory>

namespace vig {

namespace {

std::unique_ptr<CChipFY06WrDlg> MakeWarning(ChipWarningVariant variant, HWND owner, HINSTANCE resources)
{
    switch (variant) {
    case ChipWarningVariant::Second:
        return std::make_unique<CChipFY06WrDlg2>(owner, resources);
    case ChipWarningVariant::Third:
        return std::make_unique<CChipFY06WrDlg3>(owner, resources);
    case ChipWarningVariant::Fourth:
        return std::make_unique<CChipFY06WrDlg4>(owner, resources);
    case ChipWarningVariant::Default:
        break;
    }
    return std::make_unique<CChipFY06WrDlg>(owner, resources);
}

} // namespace

int ShowChipWarning(int nFamily, const ChipWarningRequest& request)
{
    TraceScope trace(L"ShowChipWarning");
    const HMODULE resources = CurrentResourceModule();
    if (!resources) return -1;
    ChipWarningVariant variant = VariantOfFamily(nFamily);
    const int templateId = LayoutOf(variant).templateId;
    if (variant != ChipWarningVariant::Default &&
        !::FindResourceW(resources, MAKEINTRESOURCEW(templateId), RT_DIALOG)) {
        trace.Print(L"no template %d: the default warning\n", templateId);
        variant = ChipWarningVariant::Default;
    }
    trace.Print(L"family = %d, template = %d\n", nFamily, LayoutOf(variant).templateId);
    const std::unique_ptr<CChipFY06WrDlg> warning = MakeWarning(variant, request.hOwner, resources);
    warning->SetProgressMeter(request.pMeter);
    warning->SetDialogFlag(request.nDialogFlag);
    warning->SetLogoErrors(request.anLogoError);
    return warning->DoModal();
}

} // namespace vig
