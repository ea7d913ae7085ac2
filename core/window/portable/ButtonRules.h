#pragma once
// Which buttons the status window offers: the main and sub button types a status asks for, as the
// dialog type turns them. Button types are the string ids of their captions.

namespace vig {

inline constexpr int kButtonClose = 1600;
inline constexpr int kButtonStop = 1601;          // IDS_STOP
inline constexpr int kButtonPause = 1602;
inline constexpr int kButtonResume = 1603;
inline constexpr int kButtonDischargePaper = 1605; // IDS_DISCHARGE_PAPER
inline constexpr int kButtonInkCancel = 1606;      // IDS_INK_CANCEL
inline constexpr int kButtonInkReturn = 1608;      // IDS_INK_RETURN
inline constexpr int kButtonInkStopReset = 1612;   // IDS_INK_STOPRESET
inline constexpr int kButtonOfflineCancel = 1614;  // IDS_INK_OFFLINE_CANCEL

struct ButtonPair {
    int main = kButtonClose;
    int sub = 0;
    friend bool operator==(const ButtonPair&, const ButtonPair&) = default;
};

// The pair a status asks for, shown in dialog type `type`: in the detail layout a stop (or stop and
// reset) becomes the close button, and so does an ink cancel when the status carries a reset command.
ButtonPair ButtonsOfStatus(int type, ButtonPair asked, bool resetCommand) noexcept;

// The main button when the window switches to `type`: the detail layout shows no stop button.
int MainButtonOnTypeChange(int type, int mainButton) noexcept;

} // namespace vig
