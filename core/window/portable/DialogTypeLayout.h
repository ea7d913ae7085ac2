#pragma once
// What each dialog type of the status window looks like: per view the mode it is told and whether it
// is shown and enabled, and what the type does to the window's system menu and buttons. One table,
// read by LayoutOfDialogType.

#include <array>
#include <cstddef>

namespace vig {

// The views in stacking order, top to bottom.
enum class ViewSlot : std::size_t { Status, Progress, Support, InkTank, Button, Tip };
inline constexpr std::size_t kViewCount = 6;

// The dialog types.
inline constexpr int kDialogTypePopup = 1;
inline constexpr int kDialogTypeDetail = 2;
inline constexpr int kDialogTypeProgress = 3;
inline constexpr int kDialogTypeHideProgress = 4;

struct ViewLayout {
    int mode = 0; // 0: the view takes no mode
    bool shown = false;
    bool enabled = false;
};

struct DialogTypeLayout {
    std::array<ViewLayout, kViewCount> views{};
    // Types 1 and 2: the buttons follow the status, Close only with the plain close button, no
    // minimize box. Types 3 and 4: Close greyed, Minimize enabled, a minimize box.
    bool buttonsFollowStatus = false;
    // Type 2 turns a stop button into the close button.
    bool stopBecomesClose = false;
    // An open ink information dialog stays open (type 2 only).
    bool keepsInkDialog = false;
    // The button view takes the focus on its default button (all but type 3).
    bool focusesDefaultButton = false;

    const ViewLayout& Of(ViewSlot slot) const { return views[static_cast<std::size_t>(slot)]; }
};

// The layout of type 1 to 4; null for any other type.
const DialogTypeLayout* LayoutOfDialogType(int type) noexcept;

} // namespace vig
