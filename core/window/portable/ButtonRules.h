#pragma once
// Which buttons the status window offers: the main and sub button types a status asks for, as the
// dialog type turns them. Button types are the string ids of their captions.

#include "status/portable/StatusTables.h" // the button types

namespace vig {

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
