#include "window/portable/DialogTypeLayout.h"

namespace vig {

namespace {

constexpr ViewLayout Off(int mode = 0) { return ViewLayout{mode, false, false}; }
constexpr ViewLayout On(int mode = 0) { return ViewLayout{mode, true, true}; }
constexpr ViewLayout Greyed(int mode = 0) { return ViewLayout{mode, true, false}; }

// Views in stacking order: status, progress, support, ink tank, button, tip.
constexpr DialogTypeLayout kLayouts[] = {
    // 1: pop-up
    {{On(1), Off(), On(), On(1), On(1), Off()}, true, false, false, true},
    // 2: detail
    {{On(2), Off(), On(), On(2), On(2), Off()}, true, true, true, true},
    // 3: progress
    {{Off(1), On(), On(), On(1), Off(3), On()}, false, false, false, false},
    // 4: hidden progress
    {{Off(1), Greyed(), Greyed(), Greyed(4), Off(4), Greyed()}, false, false, false, true},
};

} // namespace

const DialogTypeLayout* LayoutOfDialogType(int type) noexcept
{
    if (type < kDialogTypePopup || type > kDialogTypeHideProgress) return nullptr;
    return &kLayouts[type - kDialogTypePopup];
}

} // namespace vig
