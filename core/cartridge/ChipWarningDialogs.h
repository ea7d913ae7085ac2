#pragma once
// The entry to the cartridge warnings: the warning of a warning family, run for the cartridge check
// that found cartridges whose logo check failed.

#include <windows.h>

#include <array>

namespace vig {

class CProgressMeter;

struct ChipWarningRequest {
    HWND hOwner = nullptr;            // owner of the warning
    CProgressMeter* pMeter = nullptr; // the status window's progress meter, or none
    int nDialogFlag = 0;              // 1 offers the help file
    std::array<int, 6> anLogoError{}; // 1 where the position's logo check failed
};

// Family 1 -> template 133, 2 -> 134, 3 -> 135 when the current resource module has it;
// any other family or a missing template -> the default warning (132).
// Returns 1 go on, 2 cancel, 16 closed because the job changed, -1 no template or module.
int ShowChipWarning(int nFamily, const ChipWarningRequest& request);

} // namespace vig
