/*
 * Turns the buttons a status asks for into those the dialog type can offer; outside the detail
 * type both functions hand their input back unchanged.
 */
#include "window/portable/ButtonRules.h"

#include "window/portable/DialogTypeLayout.h"

namespace vig {

ButtonPair ButtonsOfStatus(int type, ButtonPair asked, bool resetCommand) noexcept
{
    if (type == kDialogTypeDetail) {
        if (asked.main == kButtonStop || asked.main == kButtonInkStopReset) asked.main = kButtonClose;
        if (asked.main == kButtonInkCancel && resetCommand) asked.main = kButtonClose;
    }
    // The sub button passes through in every type.
    return asked;
}

int MainButtonOnTypeChange(int type, int mainButton) noexcept
{
    return type == kDialogTypeDetail && mainButton == kButtonStop ? kButtonClose : mainButton;
}

} // namespace vig
