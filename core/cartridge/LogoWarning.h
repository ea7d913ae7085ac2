#pragma once
// The cartridge warning as the wait dialogs open it: the nation's warning family (or the default
// warning) for the positions whose logo check failed, and the trace line of the user's answer.

#include "cartridge/portable/LogoCheck.h"

#include <windows.h>

namespace vig {

class CProgressMeter;
class TraceScope;

// 1 go on, 2 cancel, 16 closed because the job changed, -1 no template or module.
int ShowLogoWarning(TraceScope& trace, int family, HWND owner, CProgressMeter* meter, int dialogFlag,
                    const LogoFlags& flags);

// Whether any position failed.
bool AnyLogoError(const LogoFlags& flags) noexcept;

} // namespace vig
